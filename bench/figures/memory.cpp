// Resident memory over many openings and closings of the mode screens.
#include "figures.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace bench {
namespace {

constexpr long kGrowthKiB = 64; // memory growth over 1000 openings

// Opens and closes both mode screens `n` times after a first time; the resident
// memory after the first time and at the end, and the button faces the
// style kept, as the program writes them at its end.
struct Openings {
    long first = -1, end = -1;
    int faces = -1;
};

Openings openAndClose(Bench& b, int n)
{
    QTemporaryDir dir;
    const QString stats = dir.filePath(u"stats"_s);
    e2e::Program p(b.x, 1.0, {{u"TAVIMORA_STATS"_s, stats}});
    const QRect topWindow = p.window(u"Form1"_s);
    auto cycle = [&](const e2e::Place& open, const QString& caption, const e2e::Place& back) {
        b.screen.click(p.centreOf(topWindow, open));
        b.screen.click(p.centreOf(p.window(caption), back));
        gone(p, caption);
    };
    auto both = [&] {
        cycle(e2e::topControl(ui::TopNames::kToManual), u"Form2"_s, e2e::manualControl(ui::ModeNames::kBackToTop));
        cycle(e2e::topControl(ui::TopNames::kToMeasurement), u"Form4"_s,
              e2e::measurementControl(ui::ModeNames::kBackToTop));
    };
    Openings o;
    both();
    p.sync(u"Form1"_s);
    o.first = rssKiB(p.pid());
    for (int i = 0; i < n; ++i)
        both();
    p.sync(u"Form1"_s);
    o.end = rssKiB(p.pid());
    b.screen.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kEnd))); // ＥＮＤ
    p.waitForExit();
    QFile written(stats);
    if (written.open(QIODevice::ReadOnly))
        o.faces = written.readAll().split(' ').first().toInt();
    return o;
}

} // namespace

// Memory over 1000 openings and closings of each mode screen, after the first.
void memoryFigure(Bench& b)
{
    const Openings once = openAndClose(b, 0), many = openAndClose(b, 1000);
    const long growth = many.end - many.first;
    b.rows.push_back(
        {u"resident memory, 1000 openings and closings of Form2 and Form4 after the first"_s,
         u"%1 KiB after the first, %2 after 1000 more: growth %3 KiB; button faces kept: %4 after one opening, %5 after 1001"_s
             .arg(many.first)
             .arg(many.end)
             .arg(growth)
             .arg(once.faces)
             .arg(many.faces),
         u"growth < %1 KiB, faces kept as after one opening"_s.arg(kGrowthKiB),
         growth < kGrowthKiB && many.faces >= 0 && many.faces == once.faces});
}

} // namespace bench
