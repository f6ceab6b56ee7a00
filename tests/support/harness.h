#pragma once
// The real application object run with the fakes of the seams, and what the
// tests of its screens do with it: open a mode screen, answer its ring, read
// the ring it shows.
#include "app/application.h"
#include "fakes.h"
#include "testapp.h"
#include "ui/platform/idleworker.h"
#include "ui/screens/manualscreen.h"
#include "ui/screens/measurementscreen.h"

#include <memory>

namespace testing {

struct Harness {
    // The screen kept awake through `screenSaver` where given, else the platform's.
    explicit Harness(std::uint32_t seed = 20261213, ui::ScreenSaver* screenSaver = nullptr);
    CountingBeeper beeper;
    core::RandomDirections directions;
    PdfSink sink;
    ScriptedDialogs dialogs;
    ManualClock clock;
    std::unique_ptr<ui::WindowSystem> platform = ui::makeWindowSystem(); // frames and the screen saver
    FakeProfiles profiles;
    ui::IdleWorker worker;
    app::Application app;
};

// Starts the program and opens a mode screen from the top screen's button.
ui::ManualScreen* openManual(Harness& h);
ui::MeasurementScreen* openMeasurement(Harness& h);

// The measurement screen's answer buttons, in the order of core::kGaps.
inline constexpr auto& kAnswerButtons = ui::MeasurementNames::kAnswers;
// No answer waits for its delay.
bool idle(const ui::MeasurementScreen* form);
// Answers the ring on the screen and lets the delay pass. False, with the
// failure recorded, when the ring drawn is not the ring judged.
[[nodiscard]] bool answer(Harness& h, ui::MeasurementScreen* form, bool correct);
// The result is shown in place of the answer buttons.
bool resultShown(const ui::MeasurementScreen* form);

// The gap of the ring drawn on a mode screen, read from its picture; none
// where none is drawn.
std::optional<core::Gap> drawnGap(QWidget* screen);
// The gap of the ring `stage` shows; where none is, a failure of the test
// function, and Up in its place.
core::Gap shownGap(const ui::RingStage& stage, std::source_location at = std::source_location::current());
// The ring picture of `gap` on a mode screen (Image1(0..3), in the order of core::kGaps).
ui::RingPicture* ringPicture(QWidget* screen, core::Gap gap);
// The answer button of `gap`.
inline const char* answerButton(core::Gap gap) { return kAnswerButtons[core::indexOf(gap)]; }

} // namespace testing
