// Presentations and memory at the extremes of what the top screen accepts.
#include "figures.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bench {
namespace {

constexpr double kExtremeMs = 5; // a presentation at extreme entries, 96 dpi
constexpr long kExtremePeakKiB = 16 * 1024;

// One row of settings. The entries are text because they are typed into the top screen as they
// stand here; the first member is only the row's label in the table.
struct Extreme {
    const char* what;
    const char* distance;
    const char* height;
    const char* width;
};

// What the top screen accepts at its extremes: each entry alone, then together.
constexpr Extreme kExtremes[] = {
    {"距離 0.001", "0.001", "61", "61"},
    {"距離 1000000", "1000000", "61", "61"},
    {"たて 0.001", "300", "0.001", "61"},
    {"たて 1000000", "300", "1000000", "61"},
    {"よこ 0.001", "300", "61", "0.001"},
    {"よこ 1000000", "300", "61", "1000000"},
    {"all 0.001", "0.001", "0.001", "0.001"},
    {"all 1000000", "1000000", "1000000", "1000000"},
    {"距離 0.001, たて and よこ 1000000", "0.001", "1000000", "1000000"},
    {"距離 1000000, たて and よこ 0.001", "1000000", "0.001", "0.001"},
};

struct ExtremeFigures {
    double level1 = 0, level11 = 0; // worst of five presentations, ms
    long peakKiB = 0;               // above the idle program
};

// The top screen's three entries typed in.
void enter(const e2e::Program& p, const QRect& topWindow, const QString& distance, const QString& height,
           const QString& width)
{
    // The control positions are worked out from the window rectangle passed in, so that must be
    // where Form1 stands now.
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kDistance)), distance);
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kHeight)), height);
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kWidth)), width);
}

// Opens mode I at each extreme setting: five presentations at level 1, ten
// steps down, five at level 11, then back to the top screen.
std::vector<ExtremeFigures> extremesAt(const e2e::XServer& x, double scale)
{
    // A connection of its own to the server passed in, so that the same steps serve both the 96
    // dpi and the scaled run.
    XScreen screen(x.display());
    e2e::Program p(x, scale);
    p.sync(u"Form1"_s);
    // The baseline is read once, after the top screen has answered and before anything is typed.
    // One program runs through all the rows, so memory it keeps from an earlier row counts in the
    // later ones.
    const long idle = rssKiB(p.pid());
    const QRect topWindow = p.window(u"Form1"_s);
    std::vector<ExtremeFigures> figures;
    for (const Extreme& e : kExtremes) {
        enter(p, topWindow, QString::fromUtf8(e.distance), QString::fromUtf8(e.height), QString::fromUtf8(e.width));
        // Without this the high-water mark of a larger earlier row would hide the peak of this
        // one. It comes after the typing and before the click, so the peak takes in the opening of
        // the manual screen.
        resetPeak(p.pid());
        screen.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
        const QRect manualWindow = p.window(u"Form2"_s);
        p.sync(u"Form2"_s);
        const QRect area = ringSurroundings(manualWindow, p.scale());
        const QPoint same = p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSame)),
                     smaller = p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSmaller));
        ExtremeFigures f;
        // The worst is kept, not the median, so one slow presentation decides: 2, 2, 6, 2 and 2 ms
        // give 6, which is over the bound of 5.
        for (int i = 0; i < 5; ++i)
            f.level1 = std::max(f.level1, presentation(screen, same, area));
        // Ten steps from level 1 lead to level 11. Their times are dropped, but the memory they
        // use still counts towards the peak.
        for (int i = 0; i < 10; ++i)
            presentation(screen, smaller, area);
        for (int i = 0; i < 5; ++i)
            f.level11 = std::max(f.level11, presentation(screen, same, area));
        // For example, a peak of 60000 KiB over an idle 48000 gives 12000, shown as 11.7 MiB.
        f.peakKiB = statusKiB(p.pid(), "VmHWM:") - idle;
        figures.push_back(f);
        screen.click(p.centreOf(manualWindow, e2e::manualControl(ui::ModeNames::kBackToTop))); // トップ画面へ
        // The next row types into the top screen and then looks up Form2 by name, so this one must
        // have closed first.
        gone(p, u"Form2"_s);
    }
    return figures;
}

} // namespace

// The extremes of what the top screen accepts, at 96 dpi and at scale factor 2.
void extremesFigure(Bench& b)
{
    // The two runs follow one another, so neither program takes processor time from the other.
    // Both go through kExtremes in order, which is why one index serves for the label and both
    // sets of figures below.
    const std::vector<ExtremeFigures> at96 = extremesAt(b.x, 1);
    e2e::XServer large(QSize(3840, 2160));
    const std::vector<ExtremeFigures> at2 = extremesAt(large, 2);
    QString table =
        u"Extreme entries: the worst of five presentations at levels 1 and 11 (ms), and the peak resident memory above the idle program (MiB); bound at 96 dpi %1 ms and %2 MiB; at scale factor 2 a window has four times the pixels, and the figures are shown without a bound.\n\n"_s
            .arg(kExtremeMs)
            .arg(kExtremePeakKiB / 1024);
    table +=
        u"| entries | 96 dpi level 1 | level 11 | peak | scale 2 level 1 | level 11 | peak | |\n|---|---|---|---|---|---|---|---|\n"_s;
    bool all = true;
    for (std::size_t i = 0; i < std::size(kExtremes); ++i) {
        const ExtremeFigures& a = at96[i];
        const ExtremeFigures& c = at2[i];
        // Only the 96 dpi figures are judged. The peak is compared in whole KiB, the bound
        // included: 16384 passes, while 16385 is outside although the table shows it as 16.0.
        const bool ok = a.level1 <= kExtremeMs && a.level11 <= kExtremeMs && a.peakKiB <= kExtremePeakKiB;
        table += u"| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 |\n"_s.arg(QString::fromUtf8(kExtremes[i].what))
                     .arg(a.level1, 0, 'f', 2)
                     .arg(a.level11, 0, 'f', 2)
                     .arg(a.peakKiB / 1024.0, 0, 'f', 1)
                     .arg(c.level1, 0, 'f', 2)
                     .arg(c.level11, 0, 'f', 2)
                     .arg(c.peakKiB / 1024.0, 0, 'f', 1)
                     .arg(ok ? u"within"_s : u"OUTSIDE"_s);
        // One row outside its bounds fails the whole figure, but the loop goes on so that the
        // table is complete.
        all = all && ok;
    }
    b.tables.push_back(table);
    b.rows.push_back({u"extreme entries (the table below)"_s, all ? u"every row within"_s : u"some rows outside"_s,
                      u"%1 ms, %2 MiB at 96 dpi"_s.arg(kExtremeMs).arg(kExtremePeakKiB / 1024), all});
}

} // namespace bench
