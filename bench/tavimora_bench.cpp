// Figures a user would care about, measured on the real program in an Xvfb
// server: the pointer is moved and clicked with XTest, and what the screen
// shows is read back with XGetImage, so every time is from an input event to
// pixels on the screen. Each figure stands beside its floor, measured in the
// same run: the least a Qt program needs to do the same thing.
#include "core/geometry.h"
#include "ringfinder.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form4.h"
#include "xsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Clock = QElapsedTimer;

double msSince(const Clock& c) { return c.nsecsElapsed() / 1e6; }

class XScreen {
public:
    explicit XScreen(const QString& display) : m_dpy(XOpenDisplay(display.toLatin1().constData()))
    {
        // The program beeps with every ring it shows: XKB tells every client that asks.
        int major = XkbMajorVersion, minor = XkbMinorVersion, error = 0;
        if (m_dpy && XkbQueryExtension(m_dpy, nullptr, &m_xkbEvent, &error, &major, &minor))
            XkbSelectEvents(m_dpy, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    }
    ~XScreen()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    bool ok() const { return m_dpy; }

    QImage grab(const QRect& r) const
    {
        XImage* x = XGetImage(m_dpy, DefaultRootWindow(m_dpy), r.x(), r.y(), unsigned(r.width()),
                              unsigned(r.height()), AllPlanes, ZPixmap);
        QImage image(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            for (int x0 = 0; x0 < r.width(); ++x0)
                image.setPixel(x0, y, 0xFF000000u | unsigned(XGetPixel(x, x0, y)));
        XDestroyImage(x);
        return image;
    }

    // The raw pixels of a region: cheap enough to poll.
    QByteArray raw(const QRect& r) const
    {
        XImage* x = XGetImage(m_dpy, DefaultRootWindow(m_dpy), r.x(), r.y(), unsigned(r.width()),
                              unsigned(r.height()), AllPlanes, ZPixmap);
        QByteArray bytes(x->data, x->bytes_per_line * x->height);
        XDestroyImage(x);
        return bytes;
    }

    QRgb pixel(QPoint p) const { return grab(QRect(p, QSize(1, 1))).pixel(0, 0) & 0xFFFFFF; }

    void click(QPoint p) const
    {
        XTestFakeMotionEvent(m_dpy, -1, p.x(), p.y(), 0);
        XTestFakeButtonEvent(m_dpy, 1, True, 0);
        XTestFakeButtonEvent(m_dpy, 1, False, 0);
        XFlush(m_dpy);
    }

    // Milliseconds from `since` until `region` differs from `before`; -1 after `timeoutMs`.
    double waitForChange(const QRect& region, const QByteArray& before, const Clock& since, double timeoutMs = 3000) const
    {
        while (msSince(since) < timeoutMs) {
            if (raw(region) != before)
                return msSince(since);
            QThread::usleep(100);
        }
        return -1;
    }

    // Milliseconds from `since` to the next bell; -1 after `timeoutMs`.
    double waitForBell(const Clock& since, double timeoutMs) const
    {
        while (msSince(since) < timeoutMs) {
            while (XPending(m_dpy)) {
                XEvent event;
                XNextEvent(m_dpy, &event);
                if (event.type == m_xkbEvent && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
                    return msSince(since);
            }
            QThread::usleep(100);
        }
        return -1;
    }

    void dropEvents() const
    {
        XSync(m_dpy, False);
        while (XPending(m_dpy)) {
            XEvent event;
            XNextEvent(m_dpy, &event);
        }
    }

private:
    Display* m_dpy;
    int m_xkbEvent = -1;
};

struct Row {
    QString what, value, bound;
    bool ok;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// A field of /proc/<pid>/status in KiB: VmRSS now, VmHWM the peak.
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

// The peak resident size starts again from the present one.
void resetPeak(qint64 pid)
{
    QFile refs(u"/proc/%1/clear_refs"_s.arg(pid));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A window of this client size in twips centred on the screen at 96 dpi, as
// Form1, Form2 and the floors open without a window manager.
QRect centred(const e2e::XServer& x, int width, int height)
{
    QRect r = e2e::area(QRect(), {0, 0, double(width), double(height)});
    r.moveCenter(QRect(QPoint(), x.size()).center());
    return r;
}

// The pixels around the centre point of every ring, wide enough for the level-1 ring.
QRect ringArea(const QRect& window, double scale = 1)
{
    const int half = int(std::ceil(90 * scale));
    return QRect(e2e::at(window, core::kCentreX, core::kCentreY, scale) - QPoint(half, half),
                 QSize(2 * half, 2 * half));
}

// Milliseconds from exec to the first time the point shows #FFFFC0.
double startUp(const XScreen& screen, const QString& display, const QString& program, QPoint probe)
{
    QProcess p;
    QTemporaryDir runtime;
    p.setProcessEnvironment(e2e::cleanEnvironment(display, runtime.path()));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Clock clock;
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
    QThread::msleep(100);
    return at;
}

// Milliseconds from a click on `button` to a change of the pixels of `area`.
double clickToPixels(const XScreen& screen, QPoint button, const QRect& area)
{
    const QByteArray before = screen.raw(area);
    Clock clock;
    clock.start();
    screen.click(button);
    const double ms = screen.waitForChange(area, before, clock);
    QThread::msleep(30);
    return ms;
}

// A program and the button whose clicks bring a new ring to `area`.
struct ClickTarget {
    const XScreen& screen;
    QPoint button;
    QRect area;
};

// `n` clicks on each, taking turns, so that both meet the same machine.
std::pair<std::vector<double>, std::vector<double>> clicksInTurn(const ClickTarget& a, const ClickTarget& b, int n)
{
    std::vector<double> first, second;
    for (int i = 0; i < n; ++i) {
        first.push_back(clickToPixels(a.screen, a.button, a.area));
        second.push_back(clickToPixels(b.screen, b.button, b.area));
    }
    return {first, second};
}

// One presentation: from the click to its bell, or to the new ring on the
// screen if that comes later. A ring too small to see or larger than the
// window around the centre changes nothing there; its bell times it.
double presentation(const XScreen& screen, QPoint button, const QRect& area)
{
    const QByteArray before = screen.raw(area);
    screen.dropEvents();
    Clock clock;
    clock.start();
    screen.click(button);
    const double bell = screen.waitForBell(clock, 3000);
    const double pixels = screen.waitForChange(area, before, clock, bell + 100);
    QThread::msleep(20);
    return std::max(bell, pixels);
}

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

// Opens mode I at each extreme setting: five presentations at level 1, ten
// steps down, five at level 11, then back to the top screen.
std::vector<ExtremeFigures> extremes(const e2e::XServer& x, double scale)
{
    XScreen screen(x.display());
    e2e::Program p(x, scale);
    QThread::msleep(500);
    const long idle = rssKiB(p.pid());
    const QRect form1 = p.window(u"Form1"_s);
    std::vector<ExtremeFigures> figures;
    for (const Extreme& e : kExtremes) {
        p.typeInto(u"Form1"_s, p.centreOf(form1, e2e::form1("Text1")), QString::fromUtf8(e.distance));
        p.typeInto(u"Form1"_s, p.centreOf(form1, e2e::form1("Text2")), QString::fromUtf8(e.height));
        p.typeInto(u"Form1"_s, p.centreOf(form1, e2e::form1("Text3")), QString::fromUtf8(e.width));
        resetPeak(p.pid());
        screen.click(p.centreOf(form1, e2e::form1("Command1")));
        const QRect form2 = p.window(u"Form2"_s);
        QThread::msleep(300);
        const QRect area = ringArea(form2, p.scale());
        const QPoint same = p.centreOf(form2, e2e::form2("Command5")), smaller = p.centreOf(form2, e2e::form2("Command6"));
        ExtremeFigures f;
        for (int i = 0; i < 5; ++i)
            f.level1 = std::max(f.level1, presentation(screen, same, area));
        for (int i = 0; i < 10; ++i)
            presentation(screen, smaller, area);
        for (int i = 0; i < 5; ++i)
            f.level11 = std::max(f.level11, presentation(screen, same, area));
        f.peakKiB = statusKiB(p.pid(), "VmHWM:") - idle;
        figures.push_back(f);
        screen.click(p.centreOf(form2, e2e::form2("Command2"))); // トップ画面へ
        while (!p.windowId(u"Form2"_s).isEmpty())
            QThread::msleep(5);
    }
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString tavimora = qEnvironmentVariable("TAVIMORA_BIN");
    const QString bareWindow = qEnvironmentVariable("TAVIMORA_BARE_BIN");
    const QString floorProgramPath = qEnvironmentVariable("TAVIMORA_FLOOR_CLICK_BIN");
    e2e::XServer x;
    XScreen screen(x.display());
    if (!x.ok() || !screen.ok()) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    // The figures asked for by name on the command line, or all of them.
    const QStringList kSections = {u"startup"_s, u"click"_s, u"ticks"_s, u"answers"_s, u"memory"_s, u"extremes"_s};
    QStringList asked = app.arguments().mid(1);
    for (const QString& section : asked)
        if (!kSections.contains(section)) {
            std::fprintf(stderr, "usage: tavimora_bench [%s]...\n", qPrintable(kSections.join(u" | "_s)));
            return 2;
        }
    if (asked.isEmpty())
        asked = kSections;
    const auto wants = [&asked](const char* section) { return asked.contains(QLatin1StringView(section)); };
    std::vector<Row> rows;

    // Start-up, against a bare window that draws the same captions in the same fonts.
    if (wants("startup")) {
        const QRect topScreen = centred(x, ui::Form1::kWidth, ui::Form1::kHeight);
        // Inside the calibration square, clear of the captions in it.
        const e2e::Place shape = e2e::form1("Shape1");
        const QPoint square = e2e::at(topScreen, shape.left + 150, shape.top + 150);
        std::vector<double> ours, floor;
        for (int i = 0; i < 15; ++i) {
            ours.push_back(startUp(screen, x.display(), tavimora, square));
            floor.push_back(startUp(screen, x.display(), bareWindow, square));
        }
        const double startRatio = median(ours) / median(floor);
        rows.push_back({u"start-up to the painted top screen (median of 15)"_s,
                        u"%1 ms; floor %2 ms; ratio %3"_s.arg(median(ours), 0, 'f', 1).arg(median(floor), 0, 'f', 1).arg(startRatio, 0, 'f', 2),
                        u"ratio ≤ 1.1"_s, startRatio <= 1.1});
    }

    // The floor program for a click to a ring runs beside Tavimora, in a
    // server of its own, and takes its clicks in turn with Tavimora's.
    e2e::XServer floorX;
    XScreen floorScreen(floorX.display());
    QProcess floorProgram;
    QTemporaryDir floorRuntime;
    floorProgram.setProcessEnvironment(e2e::cleanEnvironment(floorX.display(), floorRuntime.path()));
    floorProgram.start(floorProgramPath, {});
    const QRect floorWindow = centred(floorX, ui::Form2::kWidth, ui::Form2::kHeight);
    const ClickTarget floorTarget{floorScreen, e2e::centreOf(floorWindow, e2e::form2("Command5")), ringArea(floorWindow)};

    e2e::Program p(x);
    const qint64 pid = p.pid();
    QThread::msleep(1000);
    const QRect form1 = p.window(u"Form1"_s);
    screen.click(p.centreOf(form1, e2e::form1("Command1")));
    const QRect form2 = p.window(u"Form2"_s);
    QThread::msleep(300);
    if (wants("click")) {
        const ClickTarget ours{screen, p.centreOf(form2, e2e::form2("Command5")), ringArea(form2, p.scale())};
        clicksInTurn(ours, floorTarget, 5); // warm-up
        const auto [clicks, floorClicks] = clicksInTurn(ours, floorTarget, 100);
        const double clickRatio = median(clicks) / median(floorClicks);
        rows.push_back({u"click on \"・\" to the new ring (100, in turn with the floor's)"_s,
                        u"median %1 ms, worst %2 ms; floor median %3 ms, worst %4 ms; ratio %5"_s.arg(median(clicks), 0, 'f', 2)
                            .arg(worst(clicks), 0, 'f', 2).arg(median(floorClicks), 0, 'f', 2).arg(worst(floorClicks), 0, 'f', 2).arg(clickRatio, 0, 'f', 2),
                        u"ratio ≤ 1.2"_s, worst(clicks) > 0 && clickRatio <= 1.2});
    }

    // Continuous presentation: 10 rings at 1 s, each timed by its bell from the first.
    if (wants("ticks")) {
        screen.click(p.centreOf(form2, e2e::form2("Command8")));
        p.typeInto(u"Form2"_s, p.centreOf(form2, e2e::form2("Text2")), u"10"_s);
        p.typeInto(u"Form2"_s, p.centreOf(form2, e2e::form2("Text3")), u"1"_s);
        QThread::msleep(500);
        std::vector<double> bells;
        screen.dropEvents();
        Clock start;
        start.start();
        screen.click(p.centreOf(form2, e2e::form2("Command9"))); // START
        for (int k = 1; k <= 10; ++k)
            bells.push_back(screen.waitForBell(start, 1000.0 * k + 500));
        double worstTick = 0;
        QStringList each;
        for (std::size_t k = 1; k < bells.size(); ++k) {
            const double error = bells[k] - bells[0] - 1000.0 * double(k);
            worstTick = std::max(worstTick, std::abs(error));
            each << QString::number(error, 'f', 1);
        }
        rows.push_back({u"continuous presentation, 10 ticks at 1 s (by the bell of each ring)"_s,
                        u"first %1 ms after the click on START; then off its k-second mark by %2 ms; worst %3 ms"_s.arg(bells[0] - 1000, 0, 'f', 1)
                            .arg(each.join(u" "_s)).arg(worstTick, 0, 'f', 1),
                        u"each within 2 ms of its mark"_s, bells.back() > 0 && worstTick <= 2});
    }

    // Answer delay on the measurement screen: answers read off the screen,
    // each followed by a click on the floor program.
    screen.click(p.centreOf(form2, e2e::form2("Command1"))); // "Ⅱ 視力測定モードへ"
    const QRect form4 = p.window(u"Form4"_s);
    QThread::msleep(300);
    if (wants("answers")) {
        const QRect area4 = ringArea(form4, p.scale());
        std::vector<double> delays, floorClicks;
        int inRun = 0, misread = 0;
        while (delays.size() < 50 && misread < 10) {
            if (inRun == 21) { // the 22nd answer would finish: measure again
                screen.click(p.centreOf(form4, e2e::form4("Command9")));
                QThread::msleep(300);
                inRun = 0;
            }
            const QByteArray before = screen.raw(area4);
            const QImage picture = screen.grab(area4);
            const e2e::RingMeasure ring = e2e::measureRing(picture, picture.rect());
            Clock clock;
            clock.start();
            screen.click(p.centreOf(form4, e2e::answerButton(std::max(0, ring.gap))));
            const double delay = screen.waitForChange(area4, before, clock, 1000);
            ++inRun;
            if (delay < 0) { // a misread gap, and a second one finished the test: start again
                ++misread;
                inRun = 21;
                continue;
            }
            delays.push_back(delay);
            QThread::msleep(50);
            floorClicks.push_back(clickToPixels(floorScreen, floorTarget.button, floorTarget.area));
        }
        const auto [lo, hi] = std::minmax_element(delays.begin(), delays.end());
        const double answerBound = double(ui::Form4::kDelayMs) + median(floorClicks) + 1;
        rows.push_back({u"answer click to the next ring (50, each followed by a click on the floor program)"_s,
                        u"median %1 ms, spread %2 ms (%3 to %4)%5; floor median %6 ms, spread %7 ms"_s.arg(median(delays), 0, 'f', 2)
                            .arg(*hi - *lo, 0, 'f', 2).arg(*lo, 0, 'f', 2).arg(*hi, 0, 'f', 2)
                            .arg(misread ? u", %1 finishes skipped"_s.arg(misread) : QString())
                            .arg(median(floorClicks), 0, 'f', 2).arg(worst(floorClicks) - *std::min_element(floorClicks.begin(), floorClicks.end()), 0, 'f', 2),
                        u"median ≤ 100 + floor + 1 = %1 ms, spread ≤ 2 ms"_s.arg(answerBound, 0, 'f', 2),
                        median(delays) <= answerBound && *lo >= ui::Form4::kDelayMs && *hi - *lo <= 2});
    }
    floorProgram.kill();
    floorProgram.waitForFinished();

    // Memory over 1000 openings and closings of each mode screen, after the first.
    screen.click(p.centreOf(form4, e2e::form4("Command2"))); // back to the top screen
    QThread::msleep(300);
    auto cycle = [&](const e2e::Place& open, const QString& caption, const e2e::Place& back) {
        screen.click(p.centreOf(form1, open));
        screen.click(p.centreOf(p.window(caption), back));
        while (!p.windowId(caption).isEmpty())
            QThread::msleep(5);
    };
    auto both = [&] {
        cycle(e2e::form1("Command1"), u"Form2"_s, e2e::form2("Command2"));
        cycle(e2e::form1("Command2"), u"Form4"_s, e2e::form4("Command2"));
    };
    if (wants("memory")) {
        both();
        QThread::msleep(300);
        const long rssFirst = rssKiB(pid);
        for (int i = 0; i < 1000; ++i)
            both();
        QThread::msleep(300);
        const long rssEnd = rssKiB(pid);
        rows.push_back({u"resident memory, 1000 openings and closings of Form2 and Form4 after the first"_s,
                        u"%1 KiB after the first, %2 after 1000 more: growth %3 KiB"_s.arg(rssFirst).arg(rssEnd).arg(rssEnd - rssFirst),
                        u"growth < 1024 KiB"_s, rssEnd - rssFirst < 1024});
    }
    screen.click(p.centreOf(form1, e2e::form1("Command3"))); // ＥＮＤ
    p.waitForExit();

    std::printf("| figure | measured | bound | |\n|---|---|---|---|\n");
    bool all = true;
    for (const Row& r : rows) {
        std::printf("| %s | %s | %s | %s |\n", qPrintable(r.what), qPrintable(r.value), qPrintable(r.bound), r.ok ? "within" : "OUTSIDE");
        all = all && r.ok;
    }

    // The extremes of what the top screen accepts, at 96 dpi and at scale factor 2.
    if (wants("extremes")) {
        const std::vector<ExtremeFigures> at96 = extremes(x, 1);
        e2e::XServer large(QSize(3840, 2160));
        const std::vector<ExtremeFigures> at2 = extremes(large, 2);
        std::printf("\nExtreme entries: the worst of five presentations at levels 1 and 11 (ms), and the peak resident memory above the idle program (MiB); bound at 96 dpi 5 ms and 16 MiB; at scale factor 2 a window has four times the pixels, and the figures are shown without a bound.\n\n");
        std::printf("| entries | 96 dpi level 1 | level 11 | peak | scale 2 level 1 | level 11 | peak | |\n|---|---|---|---|---|---|---|---|\n");
        for (std::size_t i = 0; i < std::size(kExtremes); ++i) {
            const ExtremeFigures& a = at96[i];
            const ExtremeFigures& b = at2[i];
            const bool ok = a.level1 <= 5 && a.level11 <= 5 && a.peakKiB <= 16 * 1024;
            std::printf("| %s | %.2f | %.2f | %.1f | %.2f | %.2f | %.1f | %s |\n", kExtremes[i].what, a.level1, a.level11,
                        a.peakKiB / 1024.0, b.level1, b.level11, b.peakKiB / 1024.0, ok ? "within" : "OUTSIDE");
            all = all && ok;
        }
    }
    return all ? 0 : 3;
}
