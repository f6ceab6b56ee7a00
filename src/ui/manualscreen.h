#pragma once
// The manual screen Form2, mode I: "Λ", "・" and "V" step through the eleven
// sizes by hand; "連続ランダム提示" presents a given number of random rings
// at a given interval on Timer1.
#include "ui/modescreen.h"

class QLabel;
class QPushButton;

namespace ui {

// The state of the manual screen, kept while the screen is closed.
struct ManualVars : DirectionVars {
    qint16 presented = 0;       // presentations made so far by the running presentation
    qint16 presentations = 0;   // number of presentations a run makes (Text2)
    qint16 intervalSeconds = 0; // seconds between two presentations (Text3)
};

class ManualScreen final : public ModeScreen {
    Q_OBJECT
public:
    ManualScreen(QWidget* owner, const Context& context, ManualVars& vars);
    static std::span<const ControlRow> table();
    static constexpr int kWidth = 15900, kHeight = 9810; // client area, twips

    void begin() override;

    Timer* timer() const { return m_runTimer; }

    static constexpr int kLongestInterval = 32; // seconds: 1000 x 32 is the largest product that fits 16 bits

private:
    void start();
    void step(int by); // one level bigger (-1) or smaller (+1), then a presentation
    void presented(int level) override;
    QAbstractButton* keyButton(const QKeyEvent& key) const override;

    ManualVars& m_manualVars;
    QLabel* m_logMarLabel;     // Label7: the logMAR text of the level
    QLabel* m_decimalLabel;    // Label11: the decimal text of the level
    QPushButton* m_bigger;     // Command4: "Λ": one size bigger
    QPushButton* m_same;       // Command5: "・": the same size again
    QPushButton* m_smaller;    // Command6: "V": one size smaller
    QPushButton* m_continuous; // Command8: "連続ランダム提示": reveals the entries below
    QLineEdit* m_countBox;     // Text2: count of presentations
    QLineEdit* m_intervalBox;  // Text3: interval in seconds
    QPushButton* m_start;      // Command9: "START"
    QPushButton* m_stop;       // Command10: "STOP"
    QLabel* m_message;         // Message: why START was refused
    Timer* m_runTimer;         // the continuous presentation; active while a run goes on
};

} // namespace ui
