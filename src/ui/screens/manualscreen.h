#pragma once
// The manual screen Form2, mode I: "Λ", "・" and "V" step through the eleven
// sizes by hand; "連続ランダム提示" presents a given number of random rings
// at a given interval on Timer1.
#include "core/manualsession.h"
#include "ui/rings/ringstage.h"
#include "ui/screens/modescreen.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace ui {

class Timer;

// The manual screen's object names that its code refers to, by what each control is; the
// mode screens' own are ModeNames.
struct ManualNames {
    static constexpr char kLevelHolder[] = "VScroll1"; // hidden: shows the level
    static constexpr char kLogMar[] = "Label7";
    static constexpr char kDecimal[] = "Label11";
    static constexpr char kBigger[] = "Command4";     // "Λ"
    static constexpr char kSame[] = "Command5";       // "・"
    static constexpr char kSmaller[] = "Command6";    // "V"
    static constexpr char kContinuous[] = "Command8"; // the continuous random presentation
    static constexpr char kCount[] = "Text2";         // its number of rings
    static constexpr char kInterval[] = "Text3";      // its interval, s
    static constexpr char kStart[] = "Command9";
    static constexpr char kStop[] = "Command10";
    static constexpr char kMessage[] = "Message"; // the run's entries as typed, and how it stands
    static constexpr char kDistanceLabel[] = "Label4(0)";
    static constexpr char kCountLabel[] = "Label8";
    static constexpr char kIntervalLabel[] = "Label12";
};

class ManualScreen final : public ModeScreen {
    Q_OBJECT
public:
    ManualScreen(QWidget* owner, const Context& context, core::ManualSession& session);
    static std::span<const ControlRow> table();
    static constexpr int kWidth = 15900, kHeight = 9810; // client area, twips

    void begin() override;
    int level() const override { return m_session.level(); }

    Timer* timer() const { return m_runTimer; }

private:
    void findControls();
    // What each control does.
    void showPresented(int level, const QString& distance); // the stage presented a ring
    void levelMoved(int level); // VScroll1 moved: by the program, or by an assistive technology
    void presentSame();
    void showRunEntries();
    void countTyped(const QString& text);
    void intervalTyped(const QString& text);
    void start();
    void stop();
    void runTick(); // the run's timer: the next ring, or the run's end
    // The line beside the run's entries: what each says as typed, and how the run stands.
    void showRunLine();
    void step(core::Step step); // one level bigger or smaller, then a presentation
    void showLevel(int level);
    QAbstractButton* keyButton(const QKeyEvent& key) const override;

    core::ManualSession& m_session;         // the level, and the continuous presentation's count and interval
    QScrollBar* m_levelHolder;              // VScroll1: hidden; shows the session's level
    QLineEdit* m_distance;                  // Text1: the viewing distance as typed on the top screen
    QPushButton* m_toOtherMode;             // Command1: to the measurement screen, focused at first
    QLabel* m_logMarLabel;                  // Label7: the logMAR text of the level
    QLabel* m_decimalLabel;                 // Label11: the decimal text of the level
    QPushButton* m_bigger;                  // Command4: "Λ": one size bigger
    QPushButton* m_same;                    // Command5: "・": the same size again
    QPushButton* m_smaller;                 // Command6: "V": one size smaller
    QPushButton* m_continuous;              // Command8: "連続ランダム提示": reveals the entries below
    QLineEdit* m_countBox;                  // Text2: count of presentations
    QLineEdit* m_intervalBox;               // Text3: interval in seconds
    std::array<QWidget*, 4> m_runEntries{}; // Label8, Text2, Label12, Text3: shown by Command8
    QPushButton* m_start;                   // Command9: "START"
    QPushButton* m_stop;                    // Command10: "STOP"
    QLabel* m_message;                      // Message: the run's entries as typed, and how it stands
    bool m_startRefused = false;            // START was refused for the interval typed, since typed
    Timer* m_runTimer;                      // the continuous presentation; active while a run goes on
};

} // namespace ui
