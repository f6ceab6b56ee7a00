#pragma once
// Form4, mode II (measurement mode): the user answers the gap direction of
// each ring with the four ring buttons or "？"; 100 ms later the staircase
// counts the answer (seikai or fuseikai) and shows the next ring or the result.
#include "measurement/staircase.h"
#include "shell/modescreen.h"

#include <array>

class QPushButton;
class QTimer;

namespace measurement {

// Form-level variables of Form4, kept while the screen is closed.
struct Form4Vars : shell::DirectionVars {
    qint16 seikaisu = 0;   // correct answers in a row
    qint16 fuseikaisu = 0; // wrong answers in a row
};

class Form4 : public shell::ModeScreen {
    Q_OBJECT
public:
    Form4(const shell::Context& context, Form4Vars& vars);

    void load(); // the Load handler: run once the window has been created

    QTimer* correctDelay() const { return Timer1; }
    QTimer* wrongDelay() const { return Timer2; }

private:
    void answer(int direction);
    void seikai();   // count a correct answer
    void fuseikai(); // count a wrong answer
    void apply(const Outcome& outcome, const Staircase& state);
    void finish(const chart::ResultTexts& texts);
    void kekka();    // the result state: "再測定" in place of the answer buttons
    void remeasure();
    std::function<void()> keyCommand(const QKeyEvent& key) override;

    Form4Vars& m_form4Vars;
    std::array<QPushButton*, 4> m_answers{}; // Command4..Command7: gap up, right, down, left
    QPushButton* Command8; // "？": don't know, a wrong answer
    QPushButton* Command9; // "再測定": measure again
    QLabel* Label4;        // the logMAR result
    QLabel* Label5;        // the decimal acuity result
    QTimer* Timer1;        // 100 ms after a correct answer
    QTimer* Timer2;        // 100 ms after a wrong answer
};

} // namespace measurement
