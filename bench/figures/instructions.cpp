// The instructions a presentation costs, counted by callgrind.
#include "figures.h"

#include "callgrind.h"
#include "testsupport.h"
#include "ui/manualscreen.h"
#include "ui/topscreen.h"

#include <QThread>

using namespace Qt::StringLiterals;

namespace bench {
namespace {

// Instructions of a presentation on the main thread, against the floor's
// click: a guard against growth (1.44 measured; the goal is 1.2). The pressed
// and released button's faces come from the style's own cache of faces.
constexpr double kInstructionRatio = 1.6;

} // namespace

// Instructions of `n` clicks on "・" and of `n` clicks on the floor's button,
// counted by callgrind: unlike the times above, these do not move with what
// else the machine is doing. Each program shows a few rings first, so that
// every path of a presentation has been taken once. The main thread's count
// is what a click waits for; the rings drawn ahead for the next presentation
// are counted apart.
void instructionsFigure(Bench& b)
{
    constexpr int n = 20;
    constexpr double kSlowMs = 20000; // everything runs some 50 times slower under callgrind
    const XScreen& screen = b.screen;
    const QRect form1 = centred(b.x, ui::TopScreen::kWidth, ui::TopScreen::kHeight);
    const QRect form2 = centred(b.x, ui::ManualScreen::kWidth, ui::ManualScreen::kHeight); // the floor's window too
    const QPoint same = e2e::centreOf(form2, e2e::form2("Command5"));
    const QRect area = ringSurroundings(form2);
    std::pair<qint64, qint64> ours{-1, -1}, floor{-1, -1};
    {
        Counted program(b.x, qEnvironmentVariable("TAVIMORA_BIN"));
        const e2e::Place shape = e2e::form1("Shape1"), label = e2e::form2("Label7");
        testing::waitFor([&] { return screen.pixel(e2e::at(form1, shape.left + 150, shape.top + 150)) == 0xFFFFC0; }, 60000);
        screen.click(e2e::centreOf(form1, e2e::form1("Command1")));
        testing::waitFor([&] { return screen.pixel(e2e::at(form2, label.left + 45, label.top + 45)) == 0xC0FFFF; }, 60000);
        for (int i = 0; i < 3; ++i)
            presentation(screen, same, area, kSlowMs);

        // Under valgrind one thread runs at a time: each presentation comes
        // after a pause in which the worker draws ahead what it needs, as it
        // does on an idle core, and is counted alone.
        for (int i = 0; i < n; ++i) {
            QThread::msleep(1500);
            program.instrument(true);
            presentation(screen, same, area, kSlowMs);
            program.instrument(false);
        }
        ours = program.instructions();
    }
    {
        Counted program(b.x, qEnvironmentVariable("TAVIMORA_FLOOR_CLICK_BIN"));
        testing::waitFor([&] { return clickToPixels(screen, same, area, 2000) >= 0; }, 60000);
        for (int i = 0; i < 3; ++i)
            clickToPixels(screen, same, area, kSlowMs);
        for (int i = 0; i < n; ++i) {
            program.instrument(true);
            clickToPixels(screen, same, area, kSlowMs);
            program.instrument(false);
        }
        floor = program.instructions();
    }
    const double ratio = ours.first > 0 && floor.first > 0 ? double(ours.first) / double(floor.first) : 0;
    b.rows.push_back({u"instructions of a click on \"・\" to the new ring, main thread (callgrind, %1 clicks)"_s.arg(n),
                      u"%1 a presentation (and %2 drawing ahead on the worker); floor %3 a click; ratio %4"_s.arg(ours.first / n)
                          .arg(ours.second / n).arg(floor.first / n).arg(ratio, 0, 'f', 2),
                      u"ratio ≤ %1"_s.arg(kInstructionRatio), ratio > 0 && ratio <= kInstructionRatio});
}

} // namespace bench
