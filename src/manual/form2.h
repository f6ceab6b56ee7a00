#pragma once
// Form2, mode I (manual mode): "Λ", "・" and "V" step through the eleven
// sizes by hand; "連続ランダム提示" presents a given number of random rings
// at a given interval on Timer1.
#include "shell/modescreen.h"

class QPushButton;
class QTimer;

namespace manual {

// Form-level variables of Form2, kept while the screen is closed.
struct Form2Vars : shell::DirectionVars {
    qint16 kaisu = 0;        // presentations made so far by the running presentation
    qint16 teijikaisu = 0;   // number of presentations a run makes (Text2)
    qint16 teijikankaku = 0; // seconds between two presentations (Text3)
};

class Form2 : public shell::ModeScreen {
    Q_OBJECT
public:
    Form2(const shell::Context& context, Form2Vars& vars);

    void load(); // the Load handler: run once the window has been created

    QTimer* timer() const { return Timer1; }

private:
    void start();
    std::function<void()> keyCommand(const QKeyEvent& key) override;

    Form2Vars& m_form2Vars;
    QPushButton* Command4; // "Λ": one size bigger
    QPushButton* Command5; // "・": the same size again
    QPushButton* Command6; // "V": one size smaller
    QPushButton* Command8; // "連続ランダム提示": reveals the entries below
    QLineEdit* Text2;      // count of presentations
    QLineEdit* Text3;      // interval in seconds
    QPushButton* Command9; // "START"
    QPushButton* Command10; // "STOP"
    QLabel* Message;       // why START was refused
    QTimer* Timer1;        // the continuous presentation; enabled while a run goes on
};

} // namespace manual
