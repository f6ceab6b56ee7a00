#pragma once
// The measurement screen Form4, mode II: the user answers the gap direction of
// each ring with the four ring buttons or "？"; 100 ms later the staircase
// counts the answer and shows the next ring or the result.
#include "core/measurement.h"
#include "ui/rings/ringstage.h"
#include "ui/screens/modescreen.h"

#include <QList>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class GraphicalButton;
class Timer;

// The measurement screen's object names that its code refers to, by what each control is;
// the mode screens' own are ModeNames.
struct MeasurementNames {
    static constexpr char kAnswerUp[] = "Command4";
    static constexpr char kAnswerRight[] = "Command5";
    static constexpr char kAnswerDown[] = "Command6";
    static constexpr char kAnswerLeft[] = "Command7";
    static constexpr char kDontKnow[] = "Command8";  // "？"
    static constexpr char kRemeasure[] = "Command9"; // "再測定"
    static constexpr char kPrint[] = "Command10";    // "ｐｒｉｎｔ"
    static constexpr char kLogMarResult[] = "Label4";
    static constexpr char kDecimalResult[] = "Label5";
    static constexpr char kResultWords0[] = "Label3(0)";
    static constexpr char kResultWords1[] = "Label3(1)";
    static constexpr char kResultWords2[] = "Label3(2)";
    static constexpr char kResultWords3[] = "Label3(3)";
    // The answer buttons in the order of core::kGaps, and the words of the result sentence.
    static constexpr const char* kAnswers[] = {kAnswerUp, kAnswerRight, kAnswerDown, kAnswerLeft};
    static constexpr const char* kResultWords[] = {kResultWords0, kResultWords1, kResultWords2, kResultWords3};
};

class MeasurementScreen final : public ModeScreen {
    Q_OBJECT
public:
    MeasurementScreen(QWidget* owner, const Context& context, core::Measurement& measurement);
    static std::span<const ControlRow> table();
    static constexpr int kWidth = 15570, kHeight = 9975; // client area, twips

    void begin() override;
    int level() const override { return m_measurement.level(); }

    Timer* correctDelay() const { return m_correctDelay; }
    Timer* wrongDelay() const { return m_wrongDelay; }

    static constexpr int kDelayMs = 100; // from an answer to its evaluation

private:
    void findControls();
    void showGapsOnAnswers();
    // What each control does.
    void print();
    void showDistance(int level, const QString& distance); // the stage presented a ring at it
    void distanceTyped();
    void delayPassed(bool correct);
    void answer(core::Answer answer);
    void countAnswer(bool correct); // once its delay has passed: presents or finishes
    void remeasure();
    void setResultShown(bool shown); // the result sentence and "再測定", or the answer buttons
    void showAndHide(const QList<QWidget*>& shown, const QList<QWidget*>& hidden);
    void sayResult(); // the whole result sentence as the accessible name of its first label
    QAbstractButton* keyButton(const QKeyEvent& key) const override;

    core::Measurement& m_measurement;            // the level, the answers in a row and the result
    PrintService* m_printing;                    // ｐｒｉｎｔ's
    std::array<GraphicalButton*, 4> m_answers{}; // Command4..Command7: gap up, right, down, left
    QPushButton* m_dontKnow;                     // Command8: "？": don't know, a wrong answer
    QPushButton* m_remeasure;                    // Command9: "再測定": measure again
    // Command10: "ｐｒｉｎｔ", where the focus goes when its control is hidden.
    QPushButton* m_print;
    QLabel* m_logMarResult;                 // Label4: the logMAR result
    QLabel* m_decimalResult;                // Label5: the decimal acuity result
    std::array<QLabel*, 4> m_resultWords{}; // Label3(0..3): the words of the result sentence
    QLineEdit* m_distance;                  // Text1: the viewing distance in the result sentence
    Timer* m_correctDelay;                  // 100 ms after a correct answer
    Timer* m_wrongDelay;                    // 100 ms after a wrong answer
};

} // namespace ui
