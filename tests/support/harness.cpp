#include "harness.h"

#include "core/geometry.h"
#include "core/twips.h"
#include "ringfinder.h"

#include <QImage>

namespace testing {

Harness::Harness(std::uint32_t seed, ui::ScreenSaver* screenSaver)
    : directions(seed), app({beeper, directions, sink, dialogs, clock, platform->frames(),
                             screenSaver ? *screenSaver : platform->screenSaver(), profiles, worker.pool()})
{}

int drawnGap(QWidget* screen)
{
    // The largest ring is 171 pixels across.
    const QPoint centre = twips::toRect(core::kCentreX, core::kCentreY, 0, 0, 96).topLeft();
    const QImage image = screen->grab(QRect(centre - QPoint(95, 95), QSize(190, 190))).toImage();
    const ringfinder::RingMeasure ring = ringfinder::measureRing(image, image.rect());
    return ring.found && ring.contrast > 1.5 ? ring.gap : -1;
}

ui::ManualScreen* openManual(Harness& h)
{
    h.app.start();
    click(h.app.top(), "Command1");
    ui::ManualScreen* form = h.app.manualScreen();
    if (form)
        form->activateWindow();
    return form;
}

ui::MeasurementScreen* openMeasurement(Harness& h)
{
    h.app.start();
    click(h.app.top(), "Command2");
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
    if (!QTest::qCompare(drawnGap(form), shownIndex(form->stage()), "drawn gap", "judged gap", __FILE__, __LINE__))
        return false;
    const core::Gap given = correct ? *shown : core::turned(*shown, 1);
    click(form, kAnswerButtons[core::indexOf(given)]);
    h.clock.advance(ui::MeasurementScreen::kDelayMs);
    return QTest::qVerify(idle(form), "idle(form)", "the answer was evaluated", __FILE__, __LINE__);
}

bool resultShown(const ui::MeasurementScreen* form)
{
    for (const char* name :
         {"Label3(0)", "Label3(1)", "Label3(2)", "Label3(3)", "Label4", "Label5", "Text1", "Command9"})
        if (!child(form, name)->isVisible())
            return false;
    for (const char* name : {"Command4", "Command5", "Command6", "Command7", "Command8"})
        if (child(form, name)->isVisible())
            return false;
    return true;
}

} // namespace testing
