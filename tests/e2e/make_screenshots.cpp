// Takes the README's pictures of the three screens from the real program in
// Xvfb: make_screenshots DIR writes DIR/form1.png, form2.png and form4.png.
// Form4 is shown with the result of a measurement answered by reading each
// ring's gap from the screen, passing six sizes and failing the seventh.
#include "ringfinder.h"
#include "xsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

ringfinder::RingMeasure ring(const e2e::Program& p, const QRect& window)
{
    return ringfinder::measureRing(p.screenshot(), p.area(window, e2e::kRingField));
}

bool save(const e2e::Program& p, const QRect& window, const QString& path)
{
    QThread::msleep(500);
    return p.screenshot().copy(window).save(path);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_screenshots DIR (TAVIMORA_BIN names the program)\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    e2e::XServer x;
    e2e::Program p(x);
    if (!x.ok() || !p.started())
        return 1;
    const QRect topWindow = p.window(u"Form1"_s);
    if (!save(p, topWindow, out.filePath(u"form1.png"_s)))
        return 1;

    // Mode I at logMAR 0.5, with the continuous presentation's entries shown.
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    const QRect manualWindow = p.window(u"Form2"_s);
    for (int i = 0; i < 5; ++i)
        p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSmaller)));
    p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kContinuous)));
    p.typeInto(u"Form2"_s, p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kCount)), u"10"_s);
    p.typeInto(u"Form2"_s, p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kInterval)), u"3"_s);
    if (!save(p, manualWindow, out.filePath(u"form2.png"_s)))
        return 1;

    // Mode II: correct twice at levels 1 to 6, then wrong twice at level 7.
    p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ModeNames::kToOtherMode)));
    const QRect measurementWindow = p.window(u"Form4"_s);
    QThread::msleep(300);
    for (int answer = 0; answer < 14; ++answer) {
        const ringfinder::RingMeasure before = ring(p, measurementWindow);
        if (!before.found)
            return 1;
        const e2e::Place b = e2e::answerButton(answer < 12 ? *before.gap : core::opposite(*before.gap));
        p.click(p.centreOf(measurementWindow, b));
        QThread::msleep(400);
    }
    return save(p, measurementWindow, out.filePath(u"form4.png"_s)) ? 0 : 1;
}
