// Resident memory over many openings and closings of the mode screens.
#include "figures.h"

using namespace Qt::StringLiterals;

namespace bench {
namespace {

constexpr long kGrowthKiB = 1024; // memory growth over 1000 openings

} // namespace

// Memory over 1000 openings and closings of each mode screen, after the first.
void memoryFigure(Bench& b)
{
    e2e::Program p(b.x);
    const QRect form1 = p.window(u"Form1"_s);
    auto cycle = [&](const e2e::Place& open, const QString& caption, const e2e::Place& back) {
        b.screen.click(p.centreOf(form1, open));
        b.screen.click(p.centreOf(p.window(caption), back));
        gone(p, caption);
    };
    auto both = [&] {
        cycle(e2e::form1("Command1"), u"Form2"_s, e2e::form2("Command2"));
        cycle(e2e::form1("Command2"), u"Form4"_s, e2e::form4("Command2"));
    };
    both();
    p.sync(u"Form1"_s);
    const long first = rssKiB(p.pid());
    for (int i = 0; i < 1000; ++i)
        both();
    p.sync(u"Form1"_s);
    const long end = rssKiB(p.pid());
    b.rows.push_back({u"resident memory, 1000 openings and closings of Form2 and Form4 after the first"_s,
                      u"%1 KiB after the first, %2 after 1000 more: growth %3 KiB"_s.arg(first).arg(end).arg(end - first),
                      u"growth < %1 KiB"_s.arg(kGrowthKiB), end - first < kGrowthKiB});
}

} // namespace bench
