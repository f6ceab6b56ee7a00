// Figures a user would care about, measured on the real program in an Xvfb
// server: every time is from an input event to pixels on the screen or a
// bell. Each figure stands beside its floor, measured in the same run: the
// least a Qt program needs to do the same thing. One figure is counted
// instead of timed: the instructions of a presentation, which the machine's
// other work cannot blur. `tavimora_bench [figure]...` measures those named.
#include "figures/figures.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace bench;

namespace {

using Figure = void (*)(Bench&);
const std::pair<const char*, Figure> kFigures[] = {
    {"startup", startupFigure}, {"click", clickFigure},
    {"ticks", ticksFigure},     {"answers", answersFigure},
    {"memory", memoryFigure},   {"extremes", extremesFigure},
    {"busy", busyFigure},       {"instructions", instructionsFigure},
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The figures asked for by name on the command line, or all of them.
    QStringList names;
    for (const auto& [name, figure] : kFigures)
        names << QString::fromLatin1(name);
    QStringList asked = app.arguments().mid(1);
    for (const QString& name : asked)
        if (!names.contains(name)) {
            std::fprintf(stderr, "usage: tavimora_bench [%s]...\n", qPrintable(names.join(u" | "_s)));
            return 2;
        }
    if (asked.isEmpty())
        asked = names;
    e2e::XServer x;
    XScreen screen(x.display());
    if (!x.ok() || !screen.ok()) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    Bench bench{x, screen, {}, {}};
    for (const auto& [name, figure] : kFigures)
        if (asked.contains(QLatin1StringView(name)))
            figure(bench);

    std::printf("| figure | measured | bound | |\n|---|---|---|---|\n");
    bool all = true;
    for (const Row& r : bench.rows) {
        std::printf("| %s | %s | %s | %s |\n", qPrintable(r.what), qPrintable(r.value), qPrintable(r.bound),
                    r.ok ? "within" : "OUTSIDE");
        all = all && r.ok;
    }
    for (const QString& table : bench.tables)
        std::printf("\n%s", qPrintable(table));
    return all ? 0 : 3;
}
