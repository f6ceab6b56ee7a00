// The program on the desktops people run: openbox, GNOME's mutter, a TV as a
// second monitor, and Wayland under weston and mutter.
#include "fetch.h"
#include "ringchecks.h"
#include "suite.h"
#include "ui/screens/manualscreen.h"
#include "ui/screens/topscreen.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace e2e;

class TestDesktops : public e2e::Suite {
    Q_OBJECT
private Q_SLOTS:
    void underAWindowManager_data();
    void underAWindowManager();
    void underGnome();
    void ringsOnlyWhereMeasured_data();
    void ringsOnlyWhereMeasured();
    void televisionAsSecondMonitor();
    void squareWeighedAgainstTheTvsSize();
    void televisionUnpluggedOrSwitched();
    void underWayland_data();
    void underWayland();
};

// Under openbox, KDE's kwin and Xfce's xfwm4: whole frames centred, the
// mode screen kept above the top screen when the top screen is clicked, the
// ring exact, close boxes and the exit status.
void TestDesktops::underAWindowManager_data()
{
    QTest::addColumn<int>("wm");
    QTest::newRow("openbox") << int(e2e::XServer::WindowManager::Openbox);
    QTest::newRow("kwin") << int(e2e::XServer::WindowManager::Kwin);
    QTest::newRow("xfwm4") << int(e2e::XServer::WindowManager::Xfwm4);
}

void TestDesktops::underAWindowManager()
{
    e2e::XServer x;
    QVERIFY(x.ok());
    QVERIFY2(x.startWindowManager(e2e::XServer::WindowManager(FETCH(int, wm))), "the window manager did not start");
    const QRect screen(QPoint(), x.size());
    Program p(x);
    QVERIFY(p.started());
    WAIT_VERIFY(p.frame(u"Form1"_s) != p.window(u"Form1"_s)); // framed
    const QRect frame1 = p.frame(u"Form1"_s);
    QVERIFY2(centredIn(frame1, screen), qPrintable(describeRect(frame1)));
    QCOMPARE(p.window(u"Form1"_s).size(), QSize(700, 540));

    p.click(p.centreOf(p.window(u"Form1"_s), e2e::topControl(ui::TopNames::kToManual)));
    QVERIFY(!p.window(u"Form2"_s).isEmpty());
    WAIT_VERIFY(p.frame(u"Form2"_s) != p.window(u"Form2"_s));
    const QRect frame2 = p.frame(u"Form2"_s);
    QVERIFY2(centredIn(frame2, screen), qPrintable(describeRect(frame2)));
    // Kept above the top screen as a normal window, not a dialog to attach to it.
    QCOMPARE(p.property(u"Form2"_s, u"WM_TRANSIENT_FOR"_s).section(u' ', -1).toULongLong(nullptr, 16),
             p.windowId(u"Form1"_s).toULongLong());
    QVERIFY(p.property(u"Form2"_s, u"_NET_WM_WINDOW_TYPE"_s).endsWith(u"_NET_WM_WINDOW_TYPE_NORMAL"_s));
    p.closeBox(u"Form2"_s);
    WAIT_COMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});

    // The top screen moved aside so that part of it shows beside the mode screen.
    p.moveWindow(u"Form1"_s, QPoint(10, 10));
    WAIT_VERIFY(p.window(u"Form1"_s).x() < 100);
    const QRect topWindow = p.window(u"Form1"_s);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    const QRect manualWindow = p.window(u"Form2"_s);
    QVERIFY(!manualWindow.isEmpty());
    const QPoint visibleOfForm1 = topWindow.topLeft() + QPoint(20, 60);
    QVERIFY(!manualWindow.contains(visibleOfForm1));
    p.click(visibleOfForm1); // blocked: it must not come up over the chart
    QVERIFY(p.sync(u"Form1"_s));
    const QRectF exact = exactBox(p, manualWindow, 300, 61, 61, 1);
    const RingMeasure m = waitForRing(p, manualWindow, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));

    p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ModeNames::kToOtherMode))); // to Form4
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
    p.closeBox(u"Form4"_s);
    WAIT_COMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});
    p.closeBox(u"Form1"_s);
    QCOMPARE(p.waitForExit(), 0);
}

// Under GNOME's window manager, started just before the program, when it may
// not yet tell a window's frame before the window is shown: the whole frame
// ends up centred all the same, and the mode screen stays above the top
// screen when that is clicked. Several runs, as the race is the point.
void TestDesktops::underGnome()
{
    // What a person sees is what mutter composites (the root); what the
    // program drew is read from its window. On a slow machine mutter could
    // once lose a window's first paint and show it black for good.
    for (int run = 0; run < 3; ++run) {
        e2e::XServer x;
        QVERIFY(x.ok());
        QVERIFY2(x.startWindowManager(e2e::XServer::WindowManager::Mutter), "mutter did not frame a window");
        const QRect screen(QPoint(), x.size());
        QElapsedTimer starting;
        starting.start();
        Program p(x);
        const QString where = u"run %1: "_s.arg(run);
        if (!p.started()) {
            const QImage drawn = p.drawn(u"Form1"_s);
            const QString keep = keptAs(u"gnome-run%1-"_s.arg(run));
            p.screenshot().save(keep + u"shown.png"_s);
            drawn.save(keep + u"drawn.png"_s);
            QFAIL(qPrintable(where
                             + u"the top screen is not shown after %1 ms; the program has %2drawn it (%3*.png)"_s
                                   .arg(starting.elapsed())
                                   .arg(testing::countColour(drawn, 0xFFFFC0) > 0 ? QString() : u"not "_s)
                                   .arg(keep)));
        }
        WAIT_VERIFY(p.frame(u"Form1"_s) != p.window(u"Form1"_s)); // framed
        QVERIFY2(testing::waitFor([&] { return centredIn(p.frame(u"Form1"_s), screen); }),
                 qPrintable(where + describeRect(p.frame(u"Form1"_s))));
        // The user drags the top screen to the corner, so that part of it
        // shows beside the mode screen about to open.
        p.moveWindow(u"Form1"_s, QPoint(0, 0));
        WAIT_VERIFY(QRect(0, 0, 100, 100).contains(p.window(u"Form1"_s).topLeft()));
        const QRect topWindow = p.window(u"Form1"_s);
        p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
        QVERIFY(!p.window(u"Form2"_s).isEmpty());
        QVERIFY2(testing::waitFor([&] { return centredIn(p.frame(u"Form2"_s), screen); }),
                 qPrintable(where + describeRect(p.frame(u"Form2"_s))));
        const QRect manualWindow = p.window(u"Form2"_s);
        // ＥＮＤ of the blocked top screen, beside the mode screen: a click on
        // it neither ends the program nor brings the top screen over the chart
        // (which covers part of Form2's "トップ画面へ" then).
        const QPoint end = p.centreOf(topWindow, e2e::topControl(ui::TopNames::kEnd));
        QVERIFY2(!p.frame(u"Form2"_s).contains(end), qPrintable(where + describeRect(p.frame(u"Form2"_s))));
        QVERIFY(p.frame(u"Form1"_s).intersects(p.area(manualWindow, e2e::manualControl(ui::ModeNames::kBackToTop))));
        p.click(end);
        QVERIFY(p.sync(u"Form2"_s));
        QCOMPARE(p.waitForExit(100), -1);
        QCOMPARE(p.window(u"Form2"_s, 1000), manualWindow); // still above, its colours on the screen
        const QRectF exact = exactBox(p, manualWindow, 300, 61, 61, 1);
        const RingMeasure m = waitForRing(p, manualWindow, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact), qPrintable(where + describeRect(manualWindow) + describe(m, exact)));
        p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ModeNames::kEnd))); // END
        QCOMPARE(p.waitForExit(), 0);
    }
}

namespace {

// A PC monitor (0.265 mm a pixel) and a TV beside it (0.867 mm a pixel), as
// the X server is told of them.
const QRect kMonitor(0, 0, 1920, 1080), kTv(1920, 0, 1280, 720);
const QList<QSize> kMillimetres{{508, 286}, {1110, 625}};

bool splitForTv(e2e::XServer& x)
{
    return x.ok() && x.startWindowManager() && x.splitMonitors({kMonitor, kTv}, kMillimetres);
}

// Drags the top screen onto the TV, as a person would who tests there; its
// client area there, once framed and moved.
QRect topScreenOnTv(const Program& p)
{
    testing::waitFor([&] { return p.frame(u"Form1"_s) != p.window(u"Form1"_s); });
    p.moveWindow(u"Form1"_s, kTv.topLeft() + QPoint(200, 80));
    testing::waitFor([&] { return kTv.contains(p.window(u"Form1"_s)); });
    return p.window(u"Form1"_s);
}

// Whether the top screen's message line shows text of this colour: red for
// what must be done first, the notice colour for information.
constexpr QRgb kRedText = 0xC00000, kNoticeText = 0x804000;
bool messageIn(const Program& p, const QRect& topWindow, QRgb colour)
{
    const QRect message = p.area(topWindow, e2e::topControl(ui::TopNames::kMessage));
    return testing::countColour(p.screenshot(), colour, message) > 20;
}

// The program started and its top screen dragged onto the TV: its client area there.
[[nodiscard]] bool shownOnTv(const Program& p, QRect* topWindow)
{
    if (!p.started())
        return false;
    *topWindow = topScreenOnTv(p);
    return kTv.contains(*topWindow);
}

void typeSides(const Program& p, const QRect& topWindow, const QString& millimetres)
{
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kHeight)), millimetres);
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kWidth)), millimetres);
}

// The ring field of a window shows why no ring is there (red text) and
// nothing a ring would darken.
bool ringRefused(const QImage& field)
{
    const QImage rgb = field.convertToFormat(QImage::Format_RGB32);
    int dark = 0, red = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            dark += qRed(line[x]) < 64 && qGreen(line[x]) < 64 && qBlue(line[x]) < 64;
            red += qRed(line[x]) > 150 && qGreen(line[x]) < 64 && qBlue(line[x]) < 64;
        }
    }
    return dark == 0 && red > 100;
}

// Drags a window's frame to `frameTopLeft` and waits until its ring is
// refused there: how long that took after the X server had the window in
// its new place, in ms, or -1.
qint64 dragUntilRefused(const e2e::XServer& x, const Program& p, const QString& caption, QPoint frameTopLeft,
                        QRect* window)
{
    const ulong id = p.windowId(caption).toULong();
    const QRect from = x.connection().geometry(id);
    p.moveWindow(caption, frameTopLeft);
    QElapsedTimer moved;
    QDeadlineTimer until(testing::deadline(5000));
    // Polled every millisecond: the figure is a matter of milliseconds.
    for (; !until.hasExpired(); QThread::msleep(1)) {
        *window = x.connection().geometry(id);
        if (!moved.isValid() && window->topLeft() != from.topLeft())
            moved.start();
        if (moved.isValid() && ringRefused(x.connection().screen(p.area(*window, kRingField))))
            return moved.elapsed();
    }
    return -1;
}

} // namespace

// The square measured on the monitor (as it stands at the start): a mode
// screen dragged onto the TV shows no ring but says why, within 100 ms of
// the move; nothing pressed there counts; back home the same exact ring.
void TestDesktops::ringsOnlyWhereMeasured_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("manual") << u"Form2"_s;
    QTest::newRow("measurement") << u"Form4"_s;
}

void TestDesktops::ringsOnlyWhereMeasured()
{
    const QString caption = FETCH(QString, screen);
    const bool manual = caption == u"Form2"_s;
    e2e::XServer x(QSize(3200, 1080));
    QVERIFY2(splitForTv(x), "Xvfb, openbox or xrandr --setmonitor failed");
    Program p(x);
    QVERIFY(p.started());
    p.click(p.centreOf(p.window(u"Form1"_s),
                       e2e::topControl(manual ? ui::TopNames::kToManual : ui::TopNames::kToMeasurement)));
    WAIT_VERIFY(p.frame(caption) != p.window(caption));
    const QRect home = p.window(caption);
    QVERIFY2(kMonitor.contains(home), qPrintable(describeRect(home)));
    const QRectF exact = exactBox(p, home, 300, 61, 61, 1);
    const RingMeasure before = waitForRing(p, home, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(before, exact), qPrintable(describe(before, exact)));

    QRect away;
    const qint64 refusedAfter = dragUntilRefused(x, p, caption, kTv.topLeft() + QPoint(100, 20), &away);
    QVERIFY2(refusedAfter >= 0, "a ring, or no message, on the TV");
    QVERIFY2(kTv.contains(away), qPrintable(describeRect(away)));
    qInfo("no ring and the message on the screen %lld ms after the move", refusedAfter);
    // Steps, or the right answer twice, there.
    QElapsedTimer sinceLastPress;
    const QList<Place> presses =
        manual ? QList{manualControl(ui::ManualNames::kBigger), manualControl(ui::ManualNames::kSame),
                       manualControl(ui::ManualNames::kSmaller)}
               : QList{answerButton(*before.gap), answerButton(*before.gap)};
    for (const Place& press : presses) {
        p.click(p.centreOf(away, press));
        QVERIFY(p.sync(caption));
    }
    sinceLastPress.start();
    QVERIFY(ringRefused(x.connection().screen(p.area(away, kRingField))));

    p.moveWindow(caption, kMonitor.topLeft() + QPoint(100, 100));
    // The same ring, at the same level, once an answer would have been judged (100 ms).
    const QRectF back = exactBox(p, QRect(QPoint(100, 100), QSize()), 300, 61, 61, 1);
    RingMeasure again;
    const bool same = testing::waitFor([&] {
        const QRect w = p.window(caption);
        again = ringOn(p, w);
        return sinceLastPress.elapsed() > 300 && ringMatches(again, exactBox(p, w, 300, 61, 61, 1))
               && again.gap == before.gap;
    });
    QVERIFY2(same, qPrintable(describe(again, back)));
    p.click(p.centreOf(p.window(caption),
                       manual ? e2e::manualControl(ui::ModeNames::kEnd)
                              : e2e::measurementControl(ui::ModeNames::kEnd))); // END
    QCOMPARE(p.waitForExit(), 0);
}

// The top screen dragged onto the TV says its square was not measured yet
// (never in red: nothing was measured elsewhere); measured there (233 pixels of 0.867 mm: 202 mm), the mode screens open on
// the TV with rings of their true size in millimetres, and refuse them on
// the monitor.
void TestDesktops::televisionAsSecondMonitor()
{
    e2e::XServer x(QSize(3200, 1080));
    QVERIFY2(splitForTv(x), "Xvfb, openbox or xrandr --setmonitor failed");
    Program p(x);
    QVERIFY(p.started());
    WAIT_VERIFY(p.frame(u"Form1"_s) != p.window(u"Form1"_s));
    QVERIFY2(kMonitor.contains(p.frame(u"Form1"_s)), qPrintable(describeRect(p.frame(u"Form1"_s))));
    QVERIFY(!messageIn(p, p.window(u"Form1"_s), kRedText));

    const QRect topWindow = topScreenOnTv(p);
    QVERIFY2(kTv.contains(topWindow), qPrintable(describeRect(topWindow)));
    WAIT_VERIFY(messageIn(p, topWindow, kNoticeText));
    QVERIFY(!messageIn(p, topWindow, kRedText));
    const QString typed = QString::number(233 * 1110.0 / 1280, 'f', 1); // the square's pixels on the TV, in mm
    const double side = typed.toDouble();
    typeSides(p, topWindow, typed);
    WAIT_VERIFY(!messageIn(p, topWindow, kRedText));

    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    QVERIFY(!p.window(u"Form2"_s).isEmpty());
    WAIT_VERIFY(p.frame(u"Form2"_s) != p.window(u"Form2"_s));
    const QRect frame2 = p.frame(u"Form2"_s);
    QVERIFY2(centredIn(frame2, kTv), qPrintable(describeRect(frame2)));
    const QRect manualWindow = p.window(u"Form2"_s);
    const QRectF exact = exactBox(p, manualWindow, 300, side, side, 1);
    const RingMeasure m = waitForRing(p, manualWindow, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));
    const double mm = m.outer.width() * 1110.0 / 1280;
    QVERIFY2(std::abs(mm - 44.78) < 1.0, qPrintable(u"%1 mm on the TV"_s.arg(mm)));

    QRect onMonitor;
    QVERIFY2(dragUntilRefused(x, p, u"Form2"_s, QPoint(100, 100), &onMonitor) >= 0,
             "a ring, or no message, on the monitor");
    QVERIFY2(kMonitor.contains(onMonitor), qPrintable(describeRect(onMonitor)));
    p.moveWindow(u"Form2"_s, frame2.topLeft());
    WAIT_VERIFY(kTv.contains(p.window(u"Form2"_s)));

    p.click(
        p.centreOf(p.window(u"Form2"_s), e2e::manualControl(ui::ModeNames::kToOtherMode))); // to Form4, on the TV too
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
    WAIT_VERIFY(kTv.intersects(p.window(u"Form4"_s)));
    const QRect measurementWindow = p.window(u"Form4"_s);
    QVERIFY2(kTv.contains(measurementWindow.topLeft()), qPrintable(describeRect(measurementWindow)));
    const QRectF exact4 = exactBox(p, measurementWindow, 300, side, side, 1);
    const RingMeasure m4 =
        waitForRing(p, measurementWindow, [&](const RingMeasure& r) { return ringMatches(r, exact4); });
    QVERIFY2(ringMatches(m4, exact4), qPrintable(describe(m4, exact4)));
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::ModeNames::kEnd))); // ＥＮＤ
    QCOMPARE(p.waitForExit(), 0);
}

// The sizes the X server gives the monitors (kMillimetres) make the square
// 61.6 mm on the PC monitor and 202 mm on the TV. The top screen says so on
// its message line, in its notice colour: on the TV while the sides are the
// defaults or in centimetres, and not once they are measured there. Back on
// the PC monitor, in red, they were measured elsewhere.
void TestDesktops::squareWeighedAgainstTheTvsSize()
{
    e2e::XServer x(QSize(3200, 1080));
    QVERIFY2(splitForTv(x), "Xvfb, openbox or xrandr --setmonitor failed");
    Program p(x);
    QRect topWindow;
    QVERIFY2(shownOnTv(p, &topWindow), qPrintable(describeRect(topWindow)));
    // Not measured yet, and 202 mm here: no red, for nothing was measured elsewhere.
    WAIT_VERIFY(messageIn(p, topWindow, kNoticeText));
    QVERIFY(!messageIn(p, topWindow, kRedText));
    const QImage untouched = p.screenshot().copy(p.area(topWindow, e2e::topControl(ui::TopNames::kMessage)));
    typeSides(p, topWindow, u"20.2"_s);
    WAIT_VERIFY(messageIn(p, topWindow, kNoticeText) && !messageIn(p, topWindow, kRedText));
    const QRect message = p.area(topWindow, e2e::topControl(ui::TopNames::kMessage));
    const QImage inCentimetres = p.screenshot().copy(message);
    QVERIFY(inCentimetres != untouched);
    typeSides(p, topWindow, u"202.1"_s);
    WAIT_VERIFY(!messageIn(p, topWindow, kNoticeText) && !messageIn(p, topWindow, kRedText));
    typeSides(p, topWindow, u"61"_s);
    WAIT_VERIFY(messageIn(p, topWindow, kNoticeText));
    QVERIFY(p.screenshot().copy(message) != inCentimetres); // another sentence
    // Back on the PC monitor, where the defaults fit its square (61.6 mm).
    p.moveWindow(u"Form1"_s, QPoint(100, 100));
    WAIT_VERIFY(kMonitor.contains(p.window(u"Form1"_s)));
    WAIT_VERIFY(messageIn(p, p.window(u"Form1"_s), kRedText)); // measured on the TV
    typeSides(p, p.window(u"Form1"_s), u"61"_s);
    WAIT_VERIFY(!messageIn(p, p.window(u"Form1"_s), kNoticeText) && !messageIn(p, p.window(u"Form1"_s), kRedText));
    p.click(p.centreOf(p.window(u"Form1"_s), e2e::topControl(ui::TopNames::kEnd))); // ＥＮＤ
    QCOMPARE(p.waitForExit(), 0);
}

// The square measured on the TV, a ring shown there: unplugged, then the TV
// in another resolution, the ring is refused; plugged back as it was, the
// same ring comes back.
void TestDesktops::televisionUnpluggedOrSwitched()
{
    e2e::XServer x(QSize(3200, 1080));
    QVERIFY2(splitForTv(x), "Xvfb, openbox or xrandr --setmonitor failed");
    Program p(x);
    QRect topWindow;
    QVERIFY2(shownOnTv(p, &topWindow), qPrintable(describeRect(topWindow)));
    typeSides(p, topWindow, u"202.1"_s);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    WAIT_VERIFY(p.frame(u"Form2"_s) != p.window(u"Form2"_s));
    const QRect manualWindow = p.window(u"Form2"_s);
    QVERIFY2(kTv.contains(manualWindow), qPrintable(describeRect(manualWindow)));
    const QRectF exact = exactBox(p, manualWindow, 300, 202.1, 202.1, 1);
    const RingMeasure m = waitForRing(p, manualWindow, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));
    // The window manager may move the window as the monitors change.
    const auto refused = [&] { return ringRefused(x.connection().screen(p.area(p.window(u"Form2"_s), kRingField))); };
    const auto sameRing = [&] {
        const QRect w = p.window(u"Form2"_s);
        const RingMeasure r = ringOn(p, w);
        return ringMatches(r, exactBox(p, w, 300, 202.1, 202.1, 1)) && r.gap == m.gap;
    };

    QVERIFY(x.removeMonitor(1));
    WAIT_VERIFY(refused());
    QVERIFY(x.setMonitor(1, kTv, kMillimetres[1]));
    WAIT_VERIFY(sameRing());
    QVERIFY(x.removeMonitor(1));
    QVERIFY(x.setMonitor(1, QRect(kTv.topLeft(), QSize(1024, 576)), kMillimetres[1]));
    // Refused for the new mode, not only while the TV was gone: the program
    // has had the monitor back, and judged again after it.
    QVERIFY(p.sync(u"Form2"_s));
    QVERIFY(p.sync(u"Form2"_s));
    WAIT_VERIFY(refused());
    QVERIFY(x.removeMonitor(1));
    QVERIFY(x.setMonitor(1, kTv, kMillimetres[1]));
    WAIT_VERIFY(sameRing());
    p.click(p.centreOf(p.window(u"Form2"_s), e2e::manualControl(ui::ModeNames::kEnd))); // END
    QCOMPARE(p.waitForExit(), 0);
}

// Under a Wayland compositor, where the program cannot place its windows:
// the mode screen stays above the blocked top screen when that is clicked,
// and ＥＮＤ on either screen or the top screen's close box ends the program
// with status 0, time after time; an exit that hangs (as Qt's Wayland plugin
// can at shutdown) fails. How long the slowest exit took is reported: on a
// quiet machine well under 2 s, but a test on a busy one cannot hold to that.
namespace {

// The major version that `program --version` prints ("mutter 48.7"), or 0.
int majorVersion(const QString& program)
{
    QProcess process;
    process.start(program, {u"--version"_s});
    if (!process.waitForFinished(testing::deadline(10000)))
        return 0;
    const auto match = QRegularExpression(u"(\\d+)\\."_s).match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

void TestDesktops::underWayland_data()
{
    QTest::addColumn<int>("compositor");
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("leavesTopScreen"); // most runs leave part of the top screen to click
    QTest::newRow("weston") << int(e2e::Compositor::Kind::Weston) << 20 << true;
    // mutter 43 (Debian 12) puts the mode screen beside the top screen's
    // place; mutter 48 (Debian 13) centres it over the top screen, which it
    // covers whole, as kwin does.
    QTest::newRow("mutter") << int(e2e::Compositor::Kind::Mutter) << 8 << (majorVersion(u"mutter"_s) <= 43);
    // KDE's kwin centres the mode screen over the top screen, which it covers whole.
    QTest::newRow("kwin") << int(e2e::Compositor::Kind::Kwin) << 8 << false;
}

void TestDesktops::underWayland()
{
    const int runs = FETCH(int, runs);
    e2e::XServer x;
    QVERIFY(x.ok());
    e2e::Compositor compositor(x, e2e::Compositor::Kind(FETCH(int, compositor)));
    QVERIFY2(compositor.ok(), "the compositor did not start");
    const QHash<QString, QString> wayland{{u"QT_QPA_PLATFORM"_s, u"wayland"_s},
                                          {u"WAYLAND_DISPLAY"_s, compositor.socket()}};
    int topScreenClicks = 0, secondClicks = 0;
    qint64 slowestExit = 0;
    for (int run = 0; run < runs; ++run) {
        Program p(x, 1.0, wayland);
        QVERIFY(p.started());
        const QRect topWindow =
            p.area(QRect(p.origin(u"Form1"_s, QString::fromUtf8(ui::TopNames::kSquare), 0xFFFFC0, 10000), QSize()),
                   {0, 0, ui::TopScreen::kWidth, ui::TopScreen::kHeight});
        QVERIFY2(!topWindow.topLeft().isNull(), "Form1 not found");
        // Under load mutter can take a click on a window it has only just
        // shown as a click on nothing: while the mode screen has not come,
        // the top screen still where it was and taking clicks, click again.
        QRect manualWindow;
        for (int attempt = 0; attempt < 3 && manualWindow.isEmpty(); ++attempt) {
            if (attempt > 0) {
                QCOMPARE(p.origin(u"Form1"_s, QString::fromUtf8(ui::TopNames::kSquare), 0xFFFFC0), topWindow.topLeft());
                ++secondClicks;
            }
            p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
            const QPoint found = p.origin(u"Form2"_s, QString::fromUtf8(ui::ManualNames::kLogMar), 0xC0FFFF);
            if (!found.isNull())
                manualWindow =
                    p.area(QRect(found, QSize()), {0, 0, ui::ManualScreen::kWidth, ui::ManualScreen::kHeight});
        }
        if (manualWindow.isEmpty())
            p.screenshot().save(
                keptAs(u"wayland-%1-run%2-form2.png"_s.arg(QString::fromUtf8(QTest::currentDataTag())).arg(run)));
        QVERIFY2(!manualWindow.isEmpty(), qPrintable(u"Form2 not found; Form1 at %1"_s.arg(describeRect(topWindow))));

        // A click on a part of the top screen that shows beside the mode screen.
        const QRect covered = manualWindow.marginsAdded(e2e::kWaylandDecoration);
        for (const QPoint& corner :
             {topWindow.topLeft() + QPoint(20, 20), topWindow.topRight() + QPoint(-20, 20),
              topWindow.bottomLeft() + QPoint(20, -20), topWindow.bottomRight() + QPoint(-20, -20)}) {
            if (!covered.contains(corner) && QRect(QPoint(), x.size()).contains(corner)) {
                p.click(corner);
                ++topScreenClicks;
                break;
            }
        }
        // "・" shows a ring of the same size with another gap: once it has,
        // the click before it has been handled too, and it reached Form2 only
        // if Form2 was still on top.
        const QRectF exact = exactBox(p, manualWindow, 300, 61, 61, 1);
        const RingMeasure first =
            waitForRing(p, manualWindow, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(first, exact), qPrintable(describe(first, exact)));
        p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSame)));
        const RingMeasure m = waitForRing(
            p, manualWindow, [&](const RingMeasure& r) { return r.gap != first.gap && ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact) && m.gap != first.gap, qPrintable(describe(m, exact)));
        QCOMPARE(p.origin(u"Form2"_s, QString::fromUtf8(ui::ManualNames::kLogMar), 0xC0FFFF),
                 manualWindow.topLeft()); // still wholly on top

        const char* ending = run % 2 == 0 ? "END on Form2" : run % 4 == 1 ? "ＥＮＤ on Form1" : "Form1's close box";
        if (run % 2 == 0) {
            p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ModeNames::kEnd))); // END
        } else {
            p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ModeNames::kBackToTop))); // トップ画面へ
            // Form1 takes clicks once Form2 has gone from the screen.
            QVERIFY(testing::waitFor([&] {
                return testing::countColour(p.screenshot(), 0xC0FFFF,
                                            p.area(manualWindow, e2e::manualControl(ui::ManualNames::kLogMar)))
                       == 0;
            }));
            if (run % 4 == 1)
                p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kEnd))); // ＥＮＤ
            else
                p.click(topWindow.topRight() + e2e::kWaylandCloseBox);
        }
        QElapsedTimer exiting;
        exiting.start();
        const int status = p.waitForExit(10000);
        slowestExit = std::max(slowestExit, exiting.elapsed());
        if (status != 0)
            p.screenshot().save(
                keptAs(u"wayland-%1-run%2.png"_s.arg(QString::fromUtf8(QTest::currentDataTag())).arg(run)));
        QVERIFY2(status == 0,
                 qPrintable(u"run %1, %2: status %3"_s.arg(run).arg(QString::fromUtf8(ending)).arg(status)));
    }
    // The compositor places windows where it likes.
    qInfo("the blocked top screen was clicked in %d runs of %d; the slowest exit took %lld ms; %d second clicks to "
          "open the mode screen",
          topScreenClicks, runs, slowestExit, secondClicks);
    if (FETCH(bool, leavesTopScreen))
        QVERIFY(topScreenClicks >= runs / 2);
}

int e2e::runDesktops(int argc, char** argv)
{
    TestDesktops suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_desktops.moc"
