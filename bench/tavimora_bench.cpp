// Figures a user would care about, measured on the real program in an Xvfb
// server: the pointer is moved and clicked with XTest, and what the screen
// shows is read back with XGetImage, so every time is from an input event to
// pixels on the screen.
#include "ringfinder.h"
#include "xsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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

long rssKiB(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Milliseconds from exec to the first time the point shows #FFFFC0.
double startUp(const XScreen& screen, const QString& display, const QString& program, QPoint probe)
{
    QProcess p;
    p.setProcessEnvironment(e2e::cleanEnvironment(display));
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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString tavimora = qEnvironmentVariable("TAVIMORA_BIN");
    const QString bare = qEnvironmentVariable("TAVIMORA_BARE_BIN");
    e2e::XServer x;
    XScreen screen(x.display());
    if (!x.ok() || !screen.ok()) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    std::vector<Row> rows;

    // Start-up, against a bare Qt window of the same size.
    const QPoint square(610 + 386, 270 + 106); // inside the calibration square of the centred top screen
    std::vector<double> ours, theirs;
    for (int i = 0; i < 15; ++i) {
        ours.push_back(startUp(screen, x.display(), tavimora, square));
        theirs.push_back(startUp(screen, x.display(), bare, square));
    }
    const double ratio = median(ours) / median(theirs);
    rows.push_back({u"start-up to the painted top screen (median of 15)"_s,
                    u"%1 ms (bare Qt window %2 ms), ratio %3"_s.arg(median(ours), 0, 'f', 1).arg(median(theirs), 0, 'f', 1).arg(ratio, 0, 'f', 2),
                    u"ratio ≤ 1.3"_s, ratio <= 1.3});

    e2e::Program p(x);
    const qint64 pid = p.pid();
    QThread::msleep(500);
    const long rssStart = rssKiB(pid);
    const QRect form1 = p.window(u"Form1"_s);

    // Click to ring on the manual screen: "・" presents a new ring.
    screen.click(p.centreOf(form1, e2e::form1("Command1")));
    QRect form2 = p.window(u"Form2"_s);
    // Every ring is centred on (5700, 5100) twips; the largest is 171 pixels across.
    auto ringAround = [&p](const QRect& window) { return QRect(p.at(window, 5700, 5100) - QPoint(90, 90), QSize(180, 180)); };
    QRect ringArea = ringAround(form2);
    QThread::msleep(300);
    std::vector<double> clicks;
    for (int i = 0; i < 50; ++i) {
        const QByteArray before = screen.raw(ringArea);
        Clock clock;
        clock.start();
        screen.click(p.centreOf(form2, e2e::form2("Command5")));
        clicks.push_back(screen.waitForChange(ringArea, before, clock));
        QThread::msleep(30);
    }
    const double clickWorst = *std::max_element(clicks.begin(), clicks.end());
    rows.push_back({u"click on \"・\" to the new ring (50)"_s,
                    u"median %1 ms, worst %2 ms"_s.arg(median(clicks), 0, 'f', 2).arg(clickWorst, 0, 'f', 2),
                    u"< 16.7 ms"_s, clickWorst > 0 && clickWorst < 16.7});

    // Continuous presentation: 10 rings at 1 s.
    screen.click(p.centreOf(form2, e2e::form2("Command8")));
    p.typeInto(p.centreOf(form2, e2e::form2("Text2")), u"10"_s);
    p.typeInto(p.centreOf(form2, e2e::form2("Text3")), u"1"_s);
    QThread::msleep(300);
    std::vector<double> errors;
    {
        // Each presentation rings the bell as it shows its ring: the bells
        // time the ticks, from the moment the click on START is sent.
        QThread::msleep(200);
        screen.dropEvents();
        Clock start;
        start.start();
        screen.click(p.centreOf(form2, e2e::form2("Command9"))); // START
        for (int k = 1; k <= 10; ++k)
            errors.push_back(screen.waitForBell(start, 1000.0 * k + 500) - 1000.0 * k);
    }
    double worstError = 0;
    QStringList each;
    for (double e : errors) {
        worstError = std::max(worstError, std::abs(e));
        each << QString::number(e, 'f', 1);
    }
    const double drift = errors.back() - errors.front();
    double worstInterval = 0; // how far a tick-to-tick interval strays from 1000 ms
    for (std::size_t k = 1; k < errors.size(); ++k)
        worstInterval = std::max(worstInterval, std::abs(errors[k] - errors[k - 1]));
    rows.push_back({u"continuous presentation, 10 ticks at 1 s (by the bell of each ring)"_s,
                    u"error per tick %1 ms; worst %2 ms, drift %3 ms; intervals within %4 ms of 1 s"_s.arg(each.join(u" "_s)).arg(worstError, 0, 'f', 1).arg(drift, 0, 'f', 1).arg(worstInterval, 0, 'f', 1),
                    u"each within 5 ms, no drift"_s, worstError <= 5 && std::abs(drift) <= 5});

    // Answer delay on the measurement screen: answers read off the screen.
    screen.click(p.centreOf(form2, e2e::form2("Command1"))); // "Ⅱ 視力測定モードへ"
    const QRect form4 = p.window(u"Form4"_s);
    ringArea = ringAround(form4);
    QThread::msleep(300);
    std::vector<double> delays;
    int inRun = 0, misread = 0;
    while (delays.size() < 50 && misread < 10) {
        if (inRun == 21) { // the 22nd answer would finish: measure again
            screen.click(p.centreOf(form4, e2e::form4("Command9")));
            QThread::msleep(300);
            inRun = 0;
        }
        const QByteArray before = screen.raw(ringArea);
        const QImage picture = screen.grab(ringArea);
        const e2e::RingMeasure ring = e2e::measureRing(picture, picture.rect());
        const e2e::Place& b = e2e::answerButton(std::max(0, ring.gap));
        Clock clock;
        clock.start();
        screen.click(p.centreOf(form4, b));
        const double delay = screen.waitForChange(ringArea, before, clock, 1000);
        ++inRun;
        if (delay < 0) { // a misread gap, and a second one finished the test: start again
            ++misread;
            inRun = 21;
            continue;
        }
        delays.push_back(delay);
        QThread::msleep(50);
    }
    const auto [lo, hi] = std::minmax_element(delays.begin(), delays.end());
    rows.push_back({u"answer click to the next ring (50)"_s,
                    u"median %1 ms, spread %2 ms (%3 to %4)%5"_s.arg(median(delays), 0, 'f', 2).arg(*hi - *lo, 0, 'f', 2).arg(*lo, 0, 'f', 2).arg(*hi, 0, 'f', 2)
                        .arg(misread ? u", %1 finishes skipped"_s.arg(misread) : QString()),
                    u"≤ 116.7 ms, spread < 5 ms"_s, *hi <= 116.7 && *lo >= 100 && *hi - *lo < 5});

    // Memory over 200 openings and closings of each mode screen.
    screen.click(p.centreOf(form4, e2e::form4("Command2"))); // back to the top screen
    QThread::msleep(300);
    // Open a mode screen from the top screen and go back with its "トップ画面へ".
    auto cycle = [&](const e2e::Place& open, const QString& caption, const e2e::Place& back) {
        screen.click(p.centreOf(form1, open));
        screen.click(p.centreOf(p.window(caption), back));
        while (!p.windowId(caption).isEmpty())
            QThread::msleep(5);
    };
    long rssFirst = 0;
    for (int i = 0; i < 200; ++i) {
        cycle(e2e::form1("Command1"), u"Form2"_s, e2e::form2("Command2"));
        cycle(e2e::form1("Command2"), u"Form4"_s, e2e::form4("Command2"));
        if (i == 0)
            rssFirst = rssKiB(pid);
    }
    QThread::msleep(300);
    const long rssEnd = rssKiB(pid);
    rows.push_back({u"resident memory, 200 openings and closings of Form2 and Form4"_s,
                    u"%1 KiB after start, %2 after the first, %3 after 200: growth %4 KiB (%5 since the first)"_s.arg(rssStart).arg(rssFirst).arg(rssEnd).arg(rssEnd - rssStart).arg(rssEnd - rssFirst),
                    u"growth < 1024 KiB"_s, rssEnd - rssStart < 1024});

    std::printf("| figure | measured | bound | |\n|---|---|---|---|\n");
    bool all = true;
    for (const Row& r : rows) {
        std::printf("| %s | %s | %s | %s |\n", qPrintable(r.what), qPrintable(r.value), qPrintable(r.bound), r.ok ? "within" : "OUTSIDE");
        all = all && r.ok;
    }
    return all ? 0 : 3;
}
