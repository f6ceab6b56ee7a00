/*
 * Drives the real application by clicks and moved time, and reads the outcome from its widgets.
 * openManual and openMeasurement start the program and hand back a mode screen. On a measurement
 * screen, answer checks the drawn ring against the one the stage reports, clicks a button and runs
 * the clock through the delay.
 */
#include "harness.h"

#include "core/geometry.h"
#include "core/twips.h"
#include "ringfinder.h"
#include "ui/rings/ringpicture.h"

#include <QImage>

namespace testing {

// app is the last member, so the fakes and the platform handed to it are built before it and
// destroyed after it.
Harness::Harness(std::uint32_t seed, ui::ScreenSaver* screenSaver)
    : directions(seed), app({beeper, directions, sink, dialogs, clock, platform->frames(),
                             screenSaver ? *screenSaver : platform->screenSaver(), profiles, worker.pool()})
{}

std::optional<core::Gap> drawnGap(QWidget* screen)
{
    // The largest ring is 171 pixels across.
    const QPoint centre = twips::toRect(core::kCentreX, core::kCentreY, 0, 0, 96).topLeft();
    // The square of 190 leaves about 9 pixels on each side of the largest ring.
    const QImage image = screen->grab(QRect(centre - QPoint(95, 95), QSize(190, 190))).toImage();
    const ringfinder::RingMeasure ring = ringfinder::measureRing(image, image.rect());
    return ring.found && ring.contrast > 1.5 ? ring.gap : std::nullopt;
}

ui::RingPicture* ringPicture(QWidget* screen, core::Gap gap)
{
    return child<ui::RingPicture>(screen, QStringLiteral("Image1(%1)").arg(core::indexOf(gap)).toUtf8().constData());
}

core::Gap shownGap(const ui::RingStage& stage, std::source_location at)
{
    const std::optional<core::Gap> gap = stage.shownGap();
    if (!gap)
        QTest::qFail("no ring is shown", at.file_name(), int(at.line()));
    // qFail records the failure without leaving the function, so a gap has to be returned here
    // too.
    return gap.value_or(core::Gap::Up);
}

ui::ManualScreen* openManual(Harness& h)
{
    h.app.start();
    click(h.app.top(), ui::TopNames::kToManual);
    ui::ManualScreen* form = h.app.manualScreen();
    if (form)
        form->activateWindow();
    return form;
}

ui::MeasurementScreen* openMeasurement(Harness& h)
{
    h.app.start();
    click(h.app.top(), ui::TopNames::kToMeasurement);
    return h.app.measurementScreen();
}

bool idle(const ui::MeasurementScreen* form)
{
    return !form->correctDelay()->isActive() && !form->wrongDelay()->isActive();
}

bool answer(Harness& h, ui::MeasurementScreen* form, bool correct)
{
    const std::optional<core::Gap> shown = form->stage().shownGap();
    if (!shown) { // no ring: nothing to answer, and no button to look up
        QTest::qVerify(false, "shown", "a ring to answer", __FILE__, __LINE__);
        return false;
    }
    // Both sides are optional, so a picture without a readable ring fails here just as one with
    // another gap does.
    if (!QTest::qCompare(drawnGap(form), shown, "drawn gap", "judged gap", __FILE__, __LINE__))
        return false;
    click(form, answerButton(correct ? *shown : core::turned(*shown, 1)));
    h.clock.advance(ui::MeasurementScreen::kDelayMs);
    // A manual timer stays active after it fires until it is stopped, so this holds only once the
    // program has stopped the delay.
    return QTest::qVerify(idle(form), "idle(form)", "the answer was evaluated", __FILE__, __LINE__);
}

bool resultShown(const ui::MeasurementScreen* form)
{
    using Names = ui::MeasurementNames;
    // isVisible is also false while a parent is hidden, so a form that is not on the screen counts
    // as showing no result.
    for (const char* name : {Names::kResultWords0, Names::kResultWords1, Names::kResultWords2, Names::kResultWords3,
                             Names::kLogMarResult, Names::kDecimalResult, ui::ModeNames::kDistance, Names::kRemeasure})
        if (!child(form, name)->isVisible())
            return false;
    for (const char* name :
         {Names::kAnswerUp, Names::kAnswerRight, Names::kAnswerDown, Names::kAnswerLeft, Names::kDontKnow})
        if (child(form, name)->isVisible())
            return false;
    return true;
}

} // namespace testing
