// A click on "・" to the new ring, in turn with the floor program's click.
#include "figures.h"

using namespace Qt::StringLiterals;

namespace bench {
namespace {

constexpr double kClickRatio = 1.2; // click to ring, against the floor's click

} // namespace

void clickFigure(Bench& b)
{
    FloorClick floor;
    e2e::Program p(b.x);
    const Opened o = open(p, b.screen, u"Form2"_s);
    const ClickTarget ours{b.screen, p.centreOf(o.screen, e2e::manualControl(ui::ManualNames::kSame)),
                           ringSurroundings(o.screen, p.scale())};
    clicksInTurn(ours, floor.target(), 5); // warm-up
    const auto [clicks, floorClicks] = clicksInTurn(ours, floor.target(), 100);
    const double ratio = median(clicks) / median(floorClicks);
    b.rows.push_back(
        {u"click on \"・\" to the new ring (100, in turn with the floor's)"_s,
         u"median %1 ms, worst %2 ms; floor median %3 ms, worst %4 ms; ratio %5"_s.arg(median(clicks), 0, 'f', 2)
             .arg(worst(clicks), 0, 'f', 2)
             .arg(median(floorClicks), 0, 'f', 2)
             .arg(worst(floorClicks), 0, 'f', 2)
             .arg(ratio, 0, 'f', 2),
         u"ratio ≤ %1"_s.arg(kClickRatio), worst(clicks) > 0 && ratio <= kClickRatio});
}

} // namespace bench
