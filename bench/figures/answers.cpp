// The measurement screen's answer delay, against the floor's click.
#include "figures.h"
#include "ringfinder.h"
#include "ui/screens/measurementscreen.h"

#include <QThread>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace bench {
namespace {

constexpr double kAnswerSlackMs = 1;  // answer delay beyond 100 ms and the floor's click
constexpr double kAnswerSpreadMs = 2; // spread of the answer delays

} // namespace

// Answer delay on the measurement screen: answers read off the screen,
// each followed by a click on the floor program.
void answersFigure(Bench& b)
{
    FloorClick floor;
    e2e::Program p(b.x);
    const Opened o = open(p, b.screen, u"Form4"_s);
    const QRect area = ringSurroundings(o.screen, p.scale());
    std::vector<double> delays, floorClicks;
    int inRun = 0, misread = 0;
    while (delays.size() < 50 && misread < 10) {
        if (inRun == 21) { // the 22nd answer would finish: measure again
            // Its first ring is on the screen before the next answer is timed:
            // else the answer would be timed to that ring's paint.
            const QByteArray shown = b.screen.raw(area);
            Stopwatch measuringAgain;
            measuringAgain.start();
            b.screen.click(p.centreOf(o.screen, e2e::measurementControl(ui::MeasurementNames::kRemeasure)));
            b.screen.waitForChange(area, shown, measuringAgain, 1000);
            p.sync(u"Form4"_s);
            inRun = 0;
        }
        const QByteArray before = b.screen.raw(area);
        const QImage picture = b.screen.grab(area);
        const ringfinder::RingMeasure ring = ringfinder::measureRing(picture, picture.rect());
        Stopwatch clock;
        clock.start();
        b.screen.click(p.centreOf(o.screen, e2e::answerButton(ring.gap.value_or(core::Gap::Up))));
        const double delay = b.screen.waitForChange(area, before, clock, 1000);
        ++inRun;
        if (delay < 0) { // a misread gap, and a second one finished the test: start again
            ++misread;
            inRun = 21;
            continue;
        }
        delays.push_back(delay);
        QThread::msleep(50);
        floorClicks.push_back(clickToPixels(floor.target().screen, floor.target().button, floor.target().area));
    }
    if (delays.empty()) {
        b.rows.push_back({u"answer click to the next ring"_s, u"no answer was read"_s, QString(), false});
        return;
    }
    const auto [lo, hi] = std::minmax_element(delays.begin(), delays.end());
    const double bound = double(ui::MeasurementScreen::kDelayMs) + median(floorClicks) + kAnswerSlackMs;
    b.rows.push_back(
        {u"answer click to the next ring (50, each followed by a click on the floor program)"_s,
         u"median %1 ms, spread %2 ms (%3 to %4)%5; floor median %6 ms, spread %7 ms"_s.arg(median(delays), 0, 'f', 2)
             .arg(*hi - *lo, 0, 'f', 2)
             .arg(*lo, 0, 'f', 2)
             .arg(*hi, 0, 'f', 2)
             .arg(misread ? u", %1 finishes skipped"_s.arg(misread) : QString())
             .arg(median(floorClicks), 0, 'f', 2)
             .arg(worst(floorClicks) - *std::min_element(floorClicks.begin(), floorClicks.end()), 0, 'f', 2),
         u"median ≤ 100 + floor + %1 = %2 ms, spread ≤ %3 ms"_s.arg(kAnswerSlackMs)
             .arg(bound, 0, 'f', 2)
             .arg(kAnswerSpreadMs),
         median(delays) <= bound && *lo >= ui::MeasurementScreen::kDelayMs && *hi - *lo <= kAnswerSpreadMs});
}

} // namespace bench
