// The instructions a presentation costs, counted by callgrind.
#include "callgrind.h"
#include "figures.h"
#include "testapp.h"
#include "ui/screens/manualscreen.h"
#include "ui/screens/topscreen.h"

#include <QThread>
#include <functional>

using namespace Qt::StringLiterals;

namespace bench {
namespace {

// Instructions of a click on "・" to its ring on the main thread, at 300 cm,
// against the floor's click.
constexpr double kInstructionRatio = 1.1;

constexpr double kSlowMs = 20000; // everything runs some 50 times slower under callgrind

// What one kind of click costs: the main thread's instructions and the
// worker's (the rings drawn ahead for the next presentation), a click.
struct Cost {
    QString what;
    int clicks = 0;
    double main = -1, worker = -1;
};

// Counts `clicks` calls of `click`, each alone: under valgrind one thread
// runs at a time, so each comes after a pause in which the worker draws ahead
// what it needs, as it does on an idle core.
Cost count(Counted& program, const QString& what, int clicks, const std::function<void()>& click, bool pause)
{
    const auto before = program.instructions();
    for (int i = 0; i < clicks; ++i) {
        if (pause)
            QThread::msleep(1500);
        program.instrument(true);
        click();
        program.instrument(false);
    }
    const auto after = program.instructions();
    return {what, clicks, double(after.first - before.first) / clicks, double(after.second - before.second) / clicks};
}

// Tavimora under callgrind: "・", "V" and "Λ" at 300 cm, the first "・"
// after the manual screen opens, and "・" at the tall and the wide rings of
// the extreme entries.
std::vector<Cost> ours(const Bench& b)
{
    const XScreen& screen = b.screen;
    const QRect topWindow = centred(b.x, ui::TopScreen::kWidth, ui::TopScreen::kHeight);
    const QRect manualWindow = centred(b.x, ui::ManualScreen::kWidth, ui::ManualScreen::kHeight);
    const QRect area = ringSurroundings(manualWindow);
    const auto at = [&](const char* control) { return e2e::centreOf(manualWindow, e2e::manualControl(control)); };
    const auto press = [&](QPoint button) { return [&, button] { presentation(screen, button, area, kSlowMs); }; };
    Counted program(b.x, qEnvironmentVariable("TAVIMORA_BIN"));
    const e2e::Place shape = e2e::topControl(ui::TopNames::kSquare),
                     label = e2e::manualControl(ui::ManualNames::kLogMar);
    const auto open = [&] {
        screen.click(e2e::centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
        testing::waitFor(
            [&] { return screen.pixel(e2e::at(manualWindow, label.left + 45, label.top + 45)) == 0xC0FFFF; }, 60000);
    };
    testing::waitFor([&] { return screen.pixel(e2e::at(topWindow, shape.left + 150, shape.top + 150)) == 0xFFFFC0; },
                     60000);
    open();
    std::vector<Cost> costs;
    costs.push_back(count(program, u"first \"・\" after the manual screen opens, 300 cm"_s, 1,
                          press(at(ui::ManualNames::kSame)), false));
    // A window opened without a window manager listens for its frame for 3 s.
    QThread::msleep(3500);
    costs.push_back(count(program, u"\"・\", 300 cm, level 1"_s, 20, press(at(ui::ManualNames::kSame)), true));
    costs.push_back(count(program, u"\"V\" (two presentations by design), 300 cm, levels 1 to 11"_s, 10,
                          press(at(ui::ManualNames::kSmaller)), true));
    costs.push_back(count(program, u"\"Λ\" (two presentations by design), 300 cm, levels 11 to 1"_s, 10,
                          press(at(ui::ManualNames::kBigger)), true));
    for (const auto& [what, box] : {std::pair{u"たて 0.001 (a tall ring)"_s, ui::TopNames::kHeight},
                                    std::pair{u"よこ 0.001 (a wide ring)"_s, ui::TopNames::kWidth}}) {
        screen.click(at(ui::ModeNames::kBackToTop)); // back to the top screen
        testing::waitFor(
            [&] { return screen.pixel(e2e::at(topWindow, shape.left + 150, shape.top + 150)) == 0xFFFFC0; }, 60000);
        for (const char* entry : {ui::TopNames::kHeight, ui::TopNames::kWidth})
            screen.typeInto(e2e::centreOf(topWindow, e2e::topControl(entry)),
                            qstrcmp(entry, box) == 0 ? u"0.001"_s : u"61"_s);
        open();
        QThread::msleep(3500);
        costs.push_back(
            count(program, u"\"・\", %1, level 1"_s.arg(what), 10, press(at(ui::ManualNames::kSame)), true));
    }
    return costs;
}

// The floor program's click, likewise.
Cost floorClick(const Bench& b)
{
    const QRect manualWindow =
        centred(b.x, ui::ManualScreen::kWidth, ui::ManualScreen::kHeight); // the floor's window too
    const QPoint button = e2e::centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSame));
    const QRect area = ringSurroundings(manualWindow);
    Counted program(b.x, qEnvironmentVariable("TAVIMORA_FLOOR_CLICK_BIN"));
    testing::waitFor([&] { return clickToPixels(b.screen, button, area, 2000) >= 0; }, 60000);
    for (int i = 0; i < 3; ++i)
        clickToPixels(b.screen, button, area, kSlowMs);
    const auto click = [&] { clickToPixels(b.screen, button, area, kSlowMs); };
    return count(program, u"the floor's click"_s, 20, click, false);
}

} // namespace

// Instructions of clicks counted by callgrind: unlike the times above, these
// do not move with what else the machine is doing. The main thread's count is
// what a click waits for; the rings drawn ahead for the next presentation are
// counted apart.
void instructionsFigure(Bench& b)
{
    const std::vector<Cost> costs = ours(b);
    const Cost floor = floorClick(b);
    QString table =
        u"Instructions a click, counted by callgrind (main thread; the worker's drawing ahead apart), against the floor's click: %1 a click.\n\n"_s
            .arg(floor.main, 0, 'f', 0);
    table += u"| click | clicks | main thread | worker | ratio to the floor |\n|---|---|---|---|---|\n"_s;
    for (const Cost& c : costs)
        table += u"| %1 | %2 | %3 | %4 | %5 |\n"_s.arg(c.what)
                     .arg(c.clicks)
                     .arg(c.main, 0, 'f', 0)
                     .arg(c.worker, 0, 'f', 0)
                     .arg(floor.main > 0 ? c.main / floor.main : 0, 0, 'f', 2);
    b.tables.push_back(table);
    const Cost& same = costs[1];
    const double ratio = same.main > 0 && floor.main > 0 ? same.main / floor.main : 0;
    b.rows.push_back(
        {u"instructions of a click on \"・\" to the new ring, main thread (callgrind, %1 clicks; the table below)"_s
             .arg(same.clicks),
         u"%1 a presentation (and %2 drawing ahead on the worker); floor %3 a click; ratio %4"_s
             .arg(same.main, 0, 'f', 0)
             .arg(same.worker, 0, 'f', 0)
             .arg(floor.main, 0, 'f', 0)
             .arg(ratio, 0, 'f', 2),
         u"ratio ≤ %1"_s.arg(kInstructionRatio), ratio > 0 && ratio <= kInstructionRatio});
}

} // namespace bench
