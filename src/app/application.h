#pragma once
// Tavimora: a Landolt ring acuity chart for a screen seen from a distance.
//
// The layers and the rooms of the code are in the README's "Layout".
//
// The screens, and how a click becomes a ring:
// - TopScreen (window Form1) edits the only settings (core::ChartSettings,
//   which this object owns) as they are typed: the viewing distance (Text1,
//   cm) and the measured height and width of its yellow calibration square
//   (Text2, Text3, mm). Command1 opens mode I, Command2 mode II.
// - ManualScreen (Form2), mode I, steps through the eleven sizes by hand ("Λ", "・", "V")
//   or presents random rings on its timer Timer1.
// - MeasurementScreen (Form4), mode II, judges each answer against the
//   visible ring, waits 100 ms (Timer1 correct, Timer2 wrong) and counts it
//   in the measurement's staircase (core::Measurement::answer), which says
//   whether the next ring follows or the result, shown with "再測定" in place
//   of the answer buttons.
// - Both mode screens show a ring through present(): read the settings as
//   typed, size the ring for the level of the screen's session (the
//   hidden scroll bar VScroll1 shows it), and, where the ring has its true
//   size (on the monitor where the square was measured, core/monitor.h),
//   draw a direction other than the previous one, show the picture
//   Image1(direction) centred on the ring's centre (core/geometry.h), and beep.
// - Once a mode screen has asked to switch, close or end, it takes no more
//   clicks, keys or ticks; message boxes belong to their window and never run
//   an event loop of their own.
//
// This object owns the top screen, opens and closes the mode screens (at most
// one at a time, modal over the top screen), keeps the mode screens' state
// across their closing, holds the screen awake while one is open, and ends
// the program.
#include "core/manualsession.h"
#include "core/measurement.h"
#include "core/monitor.h"
#include "ui/platform/displaylights.h"
#include "ui/platform/screenawake.h"
#include "ui/printing/printservice.h"
#include "ui/screens/manualscreen.h"
#include "ui/screens/measurementscreen.h"
#include "ui/screens/topscreen.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace core {
class RandomDirections;
}
namespace ui {
class Beeper;
class Clock;
class Dialogs;
class PrintSink;
class DisplayProfiles;
class ScreenSaver;
class WindowFrames;
} // namespace ui
class QThreadPool;

namespace app {

// What the program takes from the platform; tests pass in their own.
struct Seams {
    ui::Beeper& beeper;
    core::RandomDirections& directions;
    ui::PrintSink& printSink; // where printed pages go
    ui::Dialogs& dialogs;
    ui::Clock& clock;
    ui::WindowFrames& frames;      // placing windows
    ui::ScreenSaver& screenSaver;  // kept off while rings are shown
    ui::DisplayProfiles& profiles; // each monitor's colour profile
    QThreadPool& worker;           // draws rings ahead
};

class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(const Seams& seams);
    ~Application() override;

    void start(); // shows the top screen centred on the screen

    ui::TopScreen* top() const { return m_top.get(); }
    ui::ManualScreen* manualScreen() const { return m_manual; }
    ui::MeasurementScreen* measurementScreen() const { return m_measurement; }
    ui::ModeScreen* modeScreen() const;
    // Whether the screen is held awake: from a mode screen's opening until only the top screen is left.
    bool screenHeldAwake() const { return m_awake.held(); }
    const core::Measurement& measurement() const { return m_measurementSession; }

    void openManual();
    void openMeasurement();
    void endProgram();

private:
    void closeModeScreen();
    // Opens a new mode screen of this kind over the top screen, after closing any other.
    template <typename Screen, typename Session>
    void open(QPointer<Screen>& slot, Session& session, bool centre);
    void switchFrom(ui::ModeScreen* screen);

    core::ChartSettings m_settings; // the entries as typed, and the monitor the square's sides belong to
    ui::DisplayLights m_lights;     // how each monitor's code values become light
    std::unique_ptr<ui::TopScreen> m_top;
    ui::PrintService m_printService;
    ui::WindowFrames& m_frames;
    ui::Context m_context;
    core::ManualSession m_manualSession;    // kept while the manual screen is closed
    core::Measurement m_measurementSession; // likewise
    QPointer<ui::ManualScreen> m_manual;
    QPointer<ui::MeasurementScreen> m_measurement;
    ui::ScreenAwake m_awake;
    bool m_ending = false; // once set, nothing opens any more
};

} // namespace app
