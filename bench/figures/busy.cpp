// Presentations on a machine whose cores are all busy.
#include "figures.h"

#include <QProcess>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace bench {
namespace {

constexpr double kBusyMedianMs = 100; // a presentation with every core busy
constexpr double kBusyWorstMs = 500;

} // namespace

// Presentations with every core kept busy by processes of normal priority,
// at 300 cm and at 900 cm, where the large rings take longest to draw: the
// screen never waits for the thread that draws ahead, which gets no processor
// on such a machine.
void busyFigure(Bench& b)
{
    std::vector<std::unique_ptr<QProcess>> busy;
    for (int i = 0; i < QThread::idealThreadCount(); ++i) {
        busy.push_back(std::make_unique<QProcess>());
        busy.back()->start(u"/bin/sh"_s, {u"-c"_s, u"while :; do :; done"_s});
    }
    QStringList values;
    bool ok = true;
    for (const char* distance : {"300", "900"}) {
        e2e::Program p(b.x);
        const QRect topWindow = p.window(u"Form1"_s);
        enter(p, topWindow, QString::fromUtf8(distance), u"61"_s, u"61"_s);
        const Opened o = open(p, b.screen, u"Form2"_s);
        const QRect area = ringSurroundings(o.screen, p.scale());
        const QPoint bigger = p.centreOf(o.screen, e2e::manualControl(ui::ManualNames::kBigger)),
                     same = p.centreOf(o.screen, e2e::manualControl(ui::ManualNames::kSame)),
                     smaller = p.centreOf(o.screen, e2e::manualControl(ui::ManualNames::kSmaller));
        std::vector<double> times;
        for (int round = 0; round < 2; ++round)
            for (const QPoint& step : {smaller, bigger})
                for (int i = 0; i < 10; ++i) {
                    times.push_back(presentation(b.screen, step, area, 5000));
                    times.push_back(presentation(b.screen, same, area, 5000));
                }
        const bool answered = std::none_of(times.begin(), times.end(), [](double t) { return t < 0; });
        values << u"%1 cm: median %2 ms, worst %3 ms of %4"_s.arg(QString::fromUtf8(distance))
                      .arg(median(times), 0, 'f', 1)
                      .arg(worst(times), 0, 'f', 1)
                      .arg(times.size());
        ok = ok && answered && median(times) <= kBusyMedianMs && worst(times) <= kBusyWorstMs;
        b.screen.click(p.centreOf(o.screen, e2e::manualControl(ui::ModeNames::kEnd))); // END
        p.waitForExit();
    }
    for (auto& process : busy) {
        process->kill();
        process->waitForFinished();
    }
    b.rows.push_back(
        {u"busy machine: \"Λ\", \"V\", \"・\" to the ring with every core busy (%1 processes)"_s.arg(busy.size()),
         values.join(u"; "_s), u"median ≤ %1 ms, worst ≤ %2 ms"_s.arg(kBusyMedianMs).arg(kBusyWorstMs), ok});
}

} // namespace bench
