#pragma once
// What the two mode screens (the manual screen Form2, the measurement screen
// Form4) share: a window of their own above the top screen, the buttons to
// the other mode, back to the top screen and to the end, and the rule that a
// screen which is switching, closing or ending takes no more clicks, keys or
// ticks; and the ring stage, which presents at the top screen's settings as
// they read at each presentation. Each screen is its session and its controls.
#include "core/chartsettings.h"
#include "core/geometry.h"
#include "ui/form/controltable.h"
#include "ui/rings/ringstage.h"

#include <QWidget>
#include <optional>
#include <span>

class QAbstractButton;
class QKeyEvent;
class QLabel;

namespace ui {

class Clock;
class PrintService;

// The object names both mode screens give the same controls, by what each is.
struct ModeNames {
    static constexpr char kToOtherMode[] = "Command1"; // to the other mode screen
    static constexpr char kBackToTop[] = "Command2";   // back to the top screen
    static constexpr char kEnd[] = "Command3";         // the end of the program
    static constexpr char kDistance[] = "Text1";       // the viewing distance, as the top screen has it
    static constexpr char kRingNote[] = "RingNote";    // what the ring shown is, where it is not whole
};

// What a screen needs from the rest of the program.
struct Context {
    const core::ChartSettings* settings; // the texts as typed, read afresh at every presentation
    StageNeeds stage;                    // what its rings need
    PrintService* printing;              // hard copies
    Clock* clock;                        // the screens' timers
};

class ModeScreen : public QWidget {
    Q_OBJECT
public:
    const Controls& controls() const { return m_controls; }
    virtual int level() const = 0; // the level of the ring shown, kept by the screen's session
    const RingStage& stage() const { return m_stage; }
    RingStage& stage() { return m_stage; }

    // Starts the screen: run once the window has been created and shown.
    virtual void begin() = 0;

    // True once the screen has asked to switch, close or end: from then on its
    // buttons, keys and timers do nothing.
    bool leaving() const { return m_leaving; }
    // Closes the screen for the application object: hidden at once, deleted
    // once control is back in the event loop.
    void dismiss();

Q_SIGNALS:
    void switchRequested(); // to the other mode screen
    void endRequested();    // end the program
    void closed();          // by its close box or "トップ画面へ": back to the top screen

protected:
    // A window of its own that belongs to `owner`, the top screen: window
    // managers and compositors keep it above its owner. Its controls are
    // `table`'s, but for the rings, which are the stage's; `gap` is the
    // screen's session's.
    ModeScreen(QWidget* owner, const QString& caption, int width, int height, std::span<const ControlRow> table,
               const Context& context, core::LastGap& last);

    // A ring of `level` at the settings the top screen's texts give now; with
    // settings the top screen refuses, nothing changes and it returns false.
    bool present(int level);

    // The button a key presses on this screen, or none for keys the screen leaves alone.
    virtual QAbstractButton* keyButton(const QKeyEvent& key) const = 0;

private:
    friend class InputGate;
    // RingNote for the ring of the last presentation.
    void showRingNote();
    // An event for one of this screen's widgets; true if the screen took it.
    bool gateInput(QObject* watched, QEvent* event);
    void closeEvent(QCloseEvent* event) override;
    bool leave(); // false if the screen is already leaving

    Controls m_controls;
    RingStage m_stage;
    const core::ChartSettings& m_settings;
    core::SettingsReader m_settingsRead; // worked out again only when the texts change
    // A ring as a presentation asked for it: its level at its settings.
    struct Asked {
        int level = 0;
        core::Settings settings{};
        bool operator==(const Asked&) const = default;
    };
    Asked m_presenting;           // the last presentation
    core::WindowArea m_area;      // the client area, twips
    QLabel* m_ringNote;           // RingNote: a gap too narrow to draw, or a ring larger than the window
    std::optional<Asked> m_noted; // the ring RingNote speaks of
    bool m_leaving = false;
};

} // namespace ui
