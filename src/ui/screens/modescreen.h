#pragma once
// What the two mode screens (the manual screen Form2, the measurement screen
// Form4) share: a window of their own above the top screen, the buttons to
// the other mode, back to the top screen and to the end, and the rule that a
// screen which is switching, closing or ending takes no more clicks, keys or
// ticks. Each screen is its session, its controls and its ring stage.
#include "ui/form/controltable.h"
#include "ui/rings/ringstage.h"

#include <QWidget>
#include <span>

class QAbstractButton;
class QKeyEvent;

namespace ui {

class Clock;
class PrintService;

// What a screen needs from the rest of the program.
struct Context {
    StageNeeds stage;       // what its rings need
    PrintService* printing; // hard copies
    Clock* clock;           // the screens' timers
};

class ModeScreen : public QWidget {
    Q_OBJECT
public:
    const Controls& controls() const { return m_controls; }
    virtual int level() const = 0; // the level of the ring shown, kept by the screen's session
    virtual const RingStage& stage() const = 0;
    virtual RingStage& stage() = 0;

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
    // `table`'s, but for the rings, which are the stage's.
    ModeScreen(QWidget* owner, const QString& caption, int width, int height, std::span<const ControlRow> table);

    // The button a key presses on this screen, or none for keys the screen leaves alone.
    virtual QAbstractButton* keyButton(const QKeyEvent& key) const = 0;

private:
    friend class InputGate;
    // An event for one of this screen's widgets; true if the screen took it.
    bool gateInput(QObject* watched, QEvent* event);
    void closeEvent(QCloseEvent* event) override;
    bool leave(); // false if the screen is already leaving

    Controls m_controls;
    bool m_leaving = false;
};

} // namespace ui
