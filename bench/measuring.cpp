/*
 * Times a program from outside, through the X server: a snapshot of screen pixels is taken, a
 * click is sent, and the screen is polled until those pixels differ or a bell arrives. Window
 * positions are computed from the screen size or asked of e2e::Program, and the clicks and probes
 * are aimed from them. The timing functions share one order: snapshot first, then clock, then
 * click. A negative time means that nothing was seen before the timeout.
 */
#include "measuring.h"

#include "core/geometry.h"
#include "testapp.h"
#include "ui/screens/manualscreen.h"

#include <QFile>
#include <QThread>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bench {

// Takes a copy because sorting reorders it. An even count gives the upper middle value, not a
// mean: {1, 2, 3, 4} yields v[2] = 3.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// `field` includes its colon, as in "VmRSS:". From "VmRSS:   1234 kB" the cut and trim leave "1234
// kB", whose first word gives 1234. The result is -1 if the file can't be opened or has no such
// line.
long statusKiB(qint64 pid, const char* field)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}

long rssKiB(qint64 pid) { return statusKiB(pid, "VmRSS:"); }

// Does nothing if the file can't be opened; VmHWM then still includes earlier peaks.
void resetPeak(qint64 pid)
{
    QFile refs(u"/proc/%1/clear_refs"_s.arg(pid));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QRect centred(const e2e::XServer& x, int width, int height)
{
    QRect r = e2e::area(QRect(), {0, 0, double(width), double(height)});
    r.moveCenter(QRect(QPoint(), x.size()).center());
    return r;
}

QRect ringSurroundings(const QRect& window, double scale)
{
    // Rounded up so that a fractional scale doesn't trim the square: scale 1 gives 180 pixels a
    // side, 1.25 gives 113 * 2 = 226.
    const int half = int(std::ceil(90 * scale));
    return QRect(e2e::at(window, core::kCentreX, core::kCentreY, scale) - QPoint(half, half),
                 QSize(2 * half, 2 * half));
}

bool gone(const e2e::Program& p, const QString& caption)
{
    return testing::waitFor([&] { return p.windowId(caption).isEmpty(); });
}

double startUp(const XScreen& screen, const QString& display, const QString& program, QPoint probe)
{
    QProcess p;
    QTemporaryDir runtime;
    p.setProcessEnvironment(e2e::cleanEnvironment(display, runtime.path()));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Stopwatch clock;
    // Started before the process, so that launching it is part of the time.
    clock.start();
    p.start(program, {});
    double at = -1;
    while (msSince(clock) < 10000) {
        if (screen.pixel(probe) == 0xFFFFC0) {
            at = msSince(clock);
            break;
        }
        QThread::usleep(200);
    }
    p.kill();
    p.waitForFinished();
    // Without this wait the next run could find the old window's colour at the probe and report a
    // start-up of almost nothing.
    testing::waitFor([&] { return screen.pixel(probe) != 0xFFFFC0; }); // its window has gone
    return at;
}

double clickToPixels(const XScreen& screen, QPoint button, const QRect& area, double timeoutMs)
{
    const QByteArray before = screen.raw(area);
    Stopwatch clock;
    clock.start();
    screen.click(button);
    const double ms = screen.waitForChange(area, before, clock, timeoutMs);
    // Outside the measured time; it spaces this click from the next snapshot.
    QThread::msleep(30);
    return ms;
}

std::pair<std::vector<double>, std::vector<double>> clicksInTurn(const ClickTarget& a, const ClickTarget& b, int n)
{
    std::vector<double> first, second;
    for (int i = 0; i < n; ++i) {
        first.push_back(clickToPixels(a.screen, a.button, a.area));
        second.push_back(clickToPixels(b.screen, b.button, b.area));
    }
    return {first, second};
}

double presentation(const XScreen& screen, QPoint button, const QRect& area, double timeoutMs)
{
    const QByteArray before = screen.raw(area);
    // A bell still queued from an earlier click would otherwise be taken for this one's.
    screen.dropEvents();
    Stopwatch clock;
    clock.start();
    screen.click(button);
    const double bell = screen.waitForBell(clock, timeoutMs);
    // The limit is on the same clock, counted from the click: a bell at 12 ms leaves until 112 ms
    // for the pixels. If they don't change, the larger value is the bell's.
    const double pixels = screen.waitForChange(area, before, clock, bell + 100);
    QThread::msleep(20);
    return std::max(bell, pixels);
}

// m_x must stay declared before m_screen, which connects to its display. The button is found by
// calculation, since the floor's window has the manual screen's size and takes its button from the
// same table.
FloorClick::FloorClick() : m_screen(m_x.display())
{
    m_program.setProcessEnvironment(e2e::cleanEnvironment(m_x.display(), m_runtime.path()));
    m_program.start(qEnvironmentVariable("TAVIMORA_FLOOR_CLICK_BIN"), {});
    const QRect window = centred(m_x, ui::ManualScreen::kWidth, ui::ManualScreen::kHeight);
    m_button = e2e::centreOf(window, e2e::manualControl(ui::ManualNames::kSame));
    m_area = ringSurroundings(window);
    // Ready once its first click shows a ring.
    testing::waitFor([&] { return clickToPixels(m_screen, m_button, m_area) >= 0; }, 10000);
}

// Runs before the members are destroyed, so the program ends while its X server and runtime
// directory still exist.
FloorClick::~FloorClick()
{
    m_program.kill();
    m_program.waitForFinished();
}

// Form1 must be showing, as its button is clicked. Any caption but Form2 takes the measurement
// button. The result refers to `p`, which must outlive it.
Opened open(e2e::Program& p, const XScreen& screen, const QString& caption)
{
    const QRect topWindow = p.window(u"Form1"_s);
    screen.click(p.centreOf(topWindow, caption == u"Form2"_s ? e2e::topControl(ui::TopNames::kToManual)
                                                             : e2e::topControl(ui::TopNames::kToMeasurement)));
    return {p, topWindow, p.window(caption)};
}

void enter(const e2e::Program& p, const QRect& topWindow, const QString& distance, const QString& height,
           const QString& width)
{
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kDistance)), distance);
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kHeight)), height);
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kWidth)), width);
}

} // namespace bench
