// The continuous presentation's ticks, by the bell of each ring.
#include "figures.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bench {
namespace {

constexpr double kTickMs = 2; // each tick of the continuous presentation off its mark

} // namespace

// Continuous presentation: 10 rings at 1 s, each timed by its bell from the first.
void ticksFigure(Bench& b)
{
    e2e::Program p(b.x);
    const Opened o = open(p, b.screen, u"Form2"_s);
    b.screen.click(p.centreOf(o.screen, e2e::manualControl(ui::ManualNames::kContinuous)));
    p.typeInto(u"Form2"_s, p.centreOf(o.screen, e2e::manualControl(ui::ManualNames::kCount)), u"10"_s);
    p.typeInto(u"Form2"_s, p.centreOf(o.screen, e2e::manualControl(ui::ManualNames::kInterval)), u"1"_s);
    p.sync(u"Form2"_s);
    std::vector<double> bells;
    b.screen.dropEvents();
    Stopwatch start;
    start.start();
    b.screen.click(p.centreOf(o.screen, e2e::manualControl(ui::ManualNames::kStart))); // START
    for (int k = 1; k <= 10; ++k)
        bells.push_back(b.screen.waitForBell(start, 1000.0 * k + 500));
    double worstTick = 0;
    QStringList each;
    for (std::size_t k = 1; k < bells.size(); ++k) {
        const double error = bells[k] - bells[0] - 1000.0 * double(k);
        worstTick = std::max(worstTick, std::abs(error));
        each << QString::number(error, 'f', 1);
    }
    b.rows.push_back({u"continuous presentation, 10 ticks at 1 s (by the bell of each ring)"_s,
                      u"first %1 ms after the click on START; then off its k-second mark by %2 ms; worst %3 ms"_s
                          .arg(bells[0] - 1000, 0, 'f', 1)
                          .arg(each.join(u" "_s))
                          .arg(worstTick, 0, 'f', 1),
                      u"each within %1 ms of its mark"_s.arg(kTickMs), bells.back() > 0 && worstTick <= kTickMs});
}

} // namespace bench
