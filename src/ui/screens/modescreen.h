#pragma once
// What the two mode screens (the manual screen Form2, the measurement screen
// Form4) share: the four ring pictures Image1(0..3), the hidden level holder
// VScroll1, the distance display Text1, present(), the presentation of one
// ring, and the rule that a screen which is
// switching, closing or ending takes no more clicks, keys or ticks.
#include "core/monitor.h"
#include "core/settings.h"
#include "ui/rings/drawahead.h"
#include "ui/rings/ringpicture.h"
#include "ui/form/controltable.h"

#include <QList>
#include <QWidget>
#include <array>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollBar;
class QThreadPool;

namespace core {
struct Box;
class RandomDirections;
class ShownGap;
} // namespace core

namespace ui {

class Beeper;
class Clock;
class Timer;
class PrintService;

// What a screen needs from the rest of the program.
struct Context {
    const core::SettingsSource* settings; // read afresh at every presentation
    const core::SquareHome* squareHome;   // where rings have their true size
    Beeper* beeper;                       // one beep per ring
    core::RandomDirections* directions;   // gaps of the rings to come
    PrintService* printing;               // hard copies
    Clock* clock;                         // the screens' timers
    QThreadPool* worker;                  // draws rings ahead
};

class ModeScreen : public QWidget {
    Q_OBJECT
public:
    const Controls& controls() const { return m_controls; }
    virtual int level() const = 0; // the level of the ring shown, kept by the screen's session
    int shownDirection() const; // the index of the picture that shows its ring, or -1
    // True while this screen stands where its ring would not have its true
    // size (core/monitor.h): no ring is shown, the message NoRing says why,
    // and nothing counts that the person could not see.
    bool ringWithheld() const { return m_withheld; }
    // Whether the ring of this level and direction, at the settings of the
    // last presentation, is drawn ahead.
    bool isPrepared(int level, int direction) const { return m_ahead.isPrepared(level, direction); }
    // Draws now, on this thread, what is still to be drawn ahead (for tests).
    void prepareNow() { m_ahead.prepareNow(); }
    ~ModeScreen() override;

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
    // managers and compositors keep it above its owner.
    ModeScreen(QWidget* owner, const Context& context, core::ShownGap& gap, const QString& caption, int width,
               int height, std::span<const ControlRow> table);

    // Shows one ring at the level of the screen's session, sized for the settings of the top
    // screen, in a direction other than the last, with a beep. With unusable
    // settings it changes nothing and returns false. Where the ring would not
    // have its true size, it shows none, and presents once it would.
    bool present();
    // Writes the level of the ring being presented where the screen shows it.
    virtual void showLevel(int level) { Q_UNUSED(level); }

    // The button a key presses on this screen, or none for keys the screen leaves alone.
    virtual QAbstractButton* keyButton(const QKeyEvent& key) const = 0;

    Timer* makeTimer();

    // Shows `shown` and hides `hidden`. If the keyboard focus is on a control
    // that goes, it moves to `refuge` first: left to itself, Qt would pass it
    // along the tab order, perhaps to a button whose Space or Return ends the
    // program, switches screens or clears a result.
    void showAndHide(const QList<QWidget*>& shown, const QList<QWidget*>& hidden, QWidget* refuge);

    Context m_context;
    core::ShownGap& m_gap; // of the screen's session
    Controls m_controls;
    std::array<RingPicture*, 4> m_pictures{}; // Image1(0..3): the ring of each direction index
    QScrollBar* m_levelHolder;                // VScroll1: hidden; the level kFirstLevel..kLastLevel
    QLineEdit* m_distance;                    // Text1: the viewing distance as typed on the top screen

private:
    friend class InputGate;
    // An event for one of this screen's widgets; true if the screen took it.
    bool gateInput(QObject* watched, QEvent* event);
    void closeEvent(QCloseEvent* event) override;
    bool leave(); // false if the screen is already leaving
    // Whether a ring in `box` may be shown where this screen stands now; if
    // not, no ring is shown and NoRing says why, until it may.
    bool mayShow(const core::Box& box);
    void monitorsChanged();

    bool m_leaving = false;
    QLabel* m_noRing;                  // NoRing: why no ring is shown here
    bool m_withheld = false;           // see ringWithheld()
    bool m_presentationDue = false;    // a presentation waits until a ring may be shown
    core::SettingsReader m_settingsRead; // the top screen's texts, read at every presentation
    DrawAhead m_ahead; // the rings the next presentation can show
};

} // namespace ui
