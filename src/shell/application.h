#pragma once
// Tavimora: a Landolt ring acuity chart for a screen seen from a distance.
//
// The screens, and how a click becomes a ring:
// - Form1, the top screen, holds the only settings: the viewing distance
//   (Text1, cm) and the measured height and width of its yellow calibration
//   square (Text2, Text3, mm). Command1 opens mode I, Command2 mode II.
// - Form2, mode I, steps through the eleven sizes by hand ("Λ", "・", "V")
//   or presents random rings on its timer Timer1.
// - Form4, mode II, judges each answer against the visible ring, waits
//   100 ms (Timer1 correct, Timer2 wrong) and runs the staircase: seikai
//   (correct answer) or fuseikai (wrong answer), which present the next ring
//   or finish and write the result; kekka (result) swaps the answer buttons
//   for "再測定".
// - Both mode screens present through hyoji (display): read the settings from
//   Form1, size the ring for the level held in the hidden scroll bar VScroll1,
//   draw a direction muki other than the last one maemuki, show the picture
//   Image1(muki) centred on (5700, 5100) twips, and beep.
//
// This object owns the top screen, opens and closes the mode screens (at most
// one at a time, modal over Form1), keeps the mode screens' form-level
// variables across their closing, and ends the program.
#include "chart/direction.h"
#include "manual/form2.h"
#include "measurement/form4.h"
#include "shell/form1.h"
#include "shell/printing.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace shell {

class Beeper;
class Dialogs;
class PrintSink;

class Application : public QObject {
    Q_OBJECT
public:
    Application(Beeper& beeper, chart::DirectionDraw& draw, PrintSink& sink, Dialogs& dialogs);
    ~Application() override;

    void start(); // shows Form1 centred on the screen

    Form1* top() const { return m_form1.get(); }
    manual::Form2* manualScreen() const { return m_form2; }
    measurement::Form4* measurementScreen() const { return m_form4; }
    ModeScreen* modeScreen() const;

    void openManual();
    void openMeasurement();
    void endProgram();

private:
    void closeModeScreen();
    // Opens a new mode screen of this kind over Form1, after closing any other.
    template <typename Screen, typename Vars>
    void open(QPointer<Screen>& slot, Vars& vars, bool centre);
    void switchFrom(ModeScreen* screen);

    bool m_ending = false; // once set, nothing opens any more

    std::unique_ptr<Form1> m_form1;
    PrintService m_printService;
    Context m_context;
    manual::Form2Vars m_form2Vars;
    measurement::Form4Vars m_form4Vars;
    QPointer<manual::Form2> m_form2;
    QPointer<measurement::Form4> m_form4;
};

} // namespace shell
