// Start-up to the painted top screen, against a bare window that draws the
// same captions in the same fonts.
#include "figures.h"
#include "ui/screens/topscreen.h"

using namespace Qt::StringLiterals;

namespace bench {
namespace {

constexpr double kStartRatio = 1.1; // start-up, against the bare window

} // namespace

// Start-up, against a bare window that draws the same captions in the same fonts.
void startupFigure(Bench& b)
{
    const QRect topScreen = centred(b.x, ui::TopScreen::kWidth, ui::TopScreen::kHeight);
    // Inside the calibration square, clear of the captions in it.
    const e2e::Place shape = e2e::topControl(ui::TopNames::kSquare);
    const QPoint square = e2e::at(topScreen, shape.left + 150, shape.top + 150);
    std::vector<double> ours, floor;
    for (int i = 0; i < 15; ++i) {
        ours.push_back(startUp(b.screen, b.x.display(), qEnvironmentVariable("TAVIMORA_BIN"), square));
        floor.push_back(startUp(b.screen, b.x.display(), qEnvironmentVariable("TAVIMORA_BARE_BIN"), square));
    }
    const double ratio = median(ours) / median(floor);
    b.rows.push_back({u"start-up to the painted top screen (median of 15)"_s,
                      u"%1 ms; floor %2 ms; ratio %3"_s.arg(median(ours), 0, 'f', 1)
                          .arg(median(floor), 0, 'f', 1)
                          .arg(ratio, 0, 'f', 2),
                      u"ratio ≤ %1"_s.arg(kStartRatio), worst(ours) > 0 && ratio <= kStartRatio});
}

} // namespace bench
