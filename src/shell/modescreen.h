#pragma once
// What the two mode screens (Form2, Form4) share: the four ring pictures
// Image1(0..3), the hidden level holder VScroll1, the distance display Text1,
// and hyoji, the presentation of one ring.
#include "shell/toolkit.h"

#include <QWidget>
#include <array>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace chart {
class DirectionDraw;
}

namespace shell {

class Beeper;
class Form1;
class PrintService;
class RingPicture;

// What a screen needs from the rest of the program.
struct Context {
    Form1* top;              // the settings are read from its entries
    Beeper* beeper;          // one beep per ring
    chart::DirectionDraw* draw; // gap directions
    PrintService* printer;   // hard copies
};

// Form-level variables of a mode screen that outlive its window.
struct DirectionVars {
    qint16 muki = 0;    // direction index shown now (0 up, 1 right, 2 down, 3 left)
    qint16 maemuki = 0; // direction index shown before
};

class ModeScreen : public QWidget {
    Q_OBJECT
public:
    const Controls& controls() const { return m_controls; }
    int level() const;
    int shownDirection() const; // the index of the visible picture, or -1

    // True once the screen has asked to switch, close or end: from then on its
    // buttons, keys and timers do nothing.
    bool leaving() const { return m_leaving; }
    // Closes the screen for the application object: hidden at once, deleted
    // once control is back in the event loop.
    void dismiss();

Q_SIGNALS:
    void switchRequested(); // to the other mode screen
    void endRequested();    // end the program

protected:
    ModeScreen(const Context& context, DirectionVars& vars, const QString& caption, int width, int height,
               std::span<const ControlSpec> table);

    // Shows one ring at the level of VScroll1, sized for the settings of the top
    // screen, in a direction other than the last, with a beep. With unusable
    // settings it changes nothing and returns false.
    bool hyoji();

    // What a key does on this screen, as the click of one of its buttons;
    // nothing for keys the screen leaves alone.
    virtual std::function<void()> keyCommand(const QKeyEvent& key) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The navigation buttons: Command1 to the other mode, Command2 back to the
    // top screen, Command3 the end of the program.
    void connectNavigation();

    Context m_context;
    DirectionVars& m_vars;
    Controls m_controls;
    std::array<RingPicture*, 4> Image1{}; // the ring of each direction index
    QScrollBar* VScroll1;                  // hidden; the level 1..11
    QLineEdit* Text1;                      // the viewing distance as typed on the top screen
    QLabel* Label7 = nullptr;              // Form2 only: the logMAR text of the level
    QLabel* Label11 = nullptr;             // Form2 only: the decimal text of the level

private:
    bool leave(); // false if the screen is already leaving
    bool m_leaving = false;
};

} // namespace shell
