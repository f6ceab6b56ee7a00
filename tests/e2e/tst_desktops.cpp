// The program on the desktops people run: openbox, GNOME's mutter, a TV as a
// second monitor, and Wayland under weston and mutter.
#include "ringchecks.h"
#include "fetch.h"
#include "suite.h"
#include "ui/manualscreen.h"
#include "ui/topscreen.h"

#include <QElapsedTimer>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace e2e;

class TestDesktops : public e2e::Suite {
    Q_OBJECT
private Q_SLOTS:
    void underAWindowManager();
    void underGnome();
    void televisionAsSecondMonitor();
    void underWayland_data();
    void underWayland();
};

// Under openbox: whole frames centred, the mode screen kept above the top
// screen when the top screen is clicked, close boxes and the exit status.
void TestDesktops::underAWindowManager()
{
    e2e::XServer x;
    QVERIFY(x.ok());
    QVERIFY2(x.startWindowManager(), "openbox did not start");
    const QRect screen(QPoint(), x.size());
    Program p(x);
    QVERIFY(p.started());
    WAIT_VERIFY(p.frame(u"Form1"_s) != p.window(u"Form1"_s)); // framed
    const QRect frame1 = p.frame(u"Form1"_s);
    QVERIFY2(centredIn(frame1, screen), qPrintable(describeRect(frame1)));
    QCOMPARE(p.window(u"Form1"_s).size(), QSize(700, 540));

    p.click(p.centreOf(p.window(u"Form1"_s), e2e::form1("Command1")));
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
    const QRect form1 = p.window(u"Form1"_s);
    p.click(p.centreOf(form1, e2e::form1("Command1")));
    const QRect form2 = p.window(u"Form2"_s);
    QVERIFY(!form2.isEmpty());
    const QPoint visibleOfForm1 = form1.topLeft() + QPoint(20, 60);
    QVERIFY(!form2.contains(visibleOfForm1));
    p.click(visibleOfForm1); // blocked: it must not come up over the chart
    QVERIFY(p.sync(u"Form1"_s));
    const QRectF exact = exactBox(p, form2, 300, 61, 61, 1);
    const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));

    p.click(p.centreOf(form2, e2e::form2("Command1"))); // to Form4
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
            QFAIL(qPrintable(where + u"the top screen is not shown after %1 ms; the program has %2drawn it (%3*.png)"_s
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
        const QRect form1 = p.window(u"Form1"_s);
        p.click(p.centreOf(form1, e2e::form1("Command1")));
        QVERIFY(!p.window(u"Form2"_s).isEmpty());
        QVERIFY2(testing::waitFor([&] { return centredIn(p.frame(u"Form2"_s), screen); }),
                 qPrintable(where + describeRect(p.frame(u"Form2"_s))));
        const QRect form2 = p.window(u"Form2"_s);
        // ＥＮＤ of the blocked top screen, beside the mode screen: a click on
        // it neither ends the program nor brings the top screen over the chart
        // (which covers part of Form2's "トップ画面へ" then).
        const QPoint end = p.centreOf(form1, e2e::form1("Command3"));
        QVERIFY2(!p.frame(u"Form2"_s).contains(end), qPrintable(where + describeRect(p.frame(u"Form2"_s))));
        QVERIFY(p.frame(u"Form1"_s).intersects(p.area(form2, e2e::form2("Command2"))));
        p.click(end);
        QVERIFY(p.sync(u"Form2"_s));
        QCOMPARE(p.waitForExit(100), -1);
        QCOMPARE(p.window(u"Form2"_s, 1000), form2); // still above, its colours on the screen
        const QRectF exact = exactBox(p, form2, 300, 61, 61, 1);
        const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact), qPrintable(where + describeRect(form2) + describe(m, exact)));
        p.click(p.centreOf(form2, e2e::form2("Command3"))); // END
        QCOMPARE(p.waitForExit(), 0);
    }
}

// A TV beside the monitor: the mode screens open on the monitor that holds the
// top screen, and the rings keep their exact size there.
void TestDesktops::televisionAsSecondMonitor()
{
    e2e::XServer x(QSize(3200, 1080));
    QVERIFY(x.ok());
    QVERIFY2(x.startWindowManager(), "openbox did not start");
    const QRect monitor(0, 0, 1920, 1080), tv(1920, 0, 1280, 720);
    QVERIFY2(x.splitMonitors({monitor, tv}), "xrandr --setmonitor failed");
    Program p(x);
    QVERIFY(p.started());
    WAIT_VERIFY(p.frame(u"Form1"_s) != p.window(u"Form1"_s));
    QVERIFY2(monitor.contains(p.frame(u"Form1"_s)), qPrintable(describeRect(p.frame(u"Form1"_s))));

    p.moveWindow(u"Form1"_s, tv.topLeft() + QPoint(200, 80)); // the user drags it onto the TV
    WAIT_VERIFY(tv.contains(p.window(u"Form1"_s)));
    p.click(p.centreOf(p.window(u"Form1"_s), e2e::form1("Command1")));
    QVERIFY(!p.window(u"Form2"_s).isEmpty());
    WAIT_VERIFY(p.frame(u"Form2"_s) != p.window(u"Form2"_s));
    const QRect frame2 = p.frame(u"Form2"_s);
    QVERIFY2(centredIn(frame2, tv), qPrintable(describeRect(frame2)));
    const QRect form2 = p.window(u"Form2"_s);
    const QRectF exact = exactBox(p, form2, 300, 61, 61, 1);
    const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));
    QVERIFY(std::abs(m.outer.width() - 171) <= 1);

    p.click(p.centreOf(form2, e2e::form2("Command1"))); // to Form4, on the TV too
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
    WAIT_VERIFY(tv.intersects(p.window(u"Form4"_s)));
    QVERIFY2(tv.contains(p.window(u"Form4"_s).topLeft()), qPrintable(describeRect(p.window(u"Form4"_s))));
    p.click(p.centreOf(p.window(u"Form4"_s), e2e::form4("Command3"))); // ＥＮＤ
    QCOMPARE(p.waitForExit(), 0);
}

// Under a Wayland compositor, where the program cannot place its windows:
// the mode screen stays above the blocked top screen when that is clicked,
// and ＥＮＤ on either screen or the top screen's close box ends the program
// with status 0, time after time; an exit that hangs (as Qt's Wayland plugin
// can at shutdown) fails. How long the slowest exit took is reported: on a
// quiet machine well under 2 s, but a test on a busy one cannot hold to that.
void TestDesktops::underWayland_data()
{
    QTest::addColumn<int>("compositor");
    QTest::addColumn<int>("runs");
    QTest::newRow("weston") << int(e2e::Compositor::Kind::Weston) << 20;
    QTest::newRow("mutter") << int(e2e::Compositor::Kind::Mutter) << 8;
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
        const QRect form1 = p.area(QRect(p.origin(u"Form1"_s, u"Shape1"_s, 0xFFFFC0, 10000), QSize()),
                                   {0, 0, ui::TopScreen::kWidth, ui::TopScreen::kHeight});
        QVERIFY2(!form1.topLeft().isNull(), "Form1 not found");
        // Under load mutter can take a click on a window it has only just
        // shown as a click on nothing: while the mode screen has not come,
        // the top screen still where it was and taking clicks, click again.
        QRect form2;
        for (int attempt = 0; attempt < 3 && form2.isEmpty(); ++attempt) {
            if (attempt > 0) {
                QCOMPARE(p.origin(u"Form1"_s, u"Shape1"_s, 0xFFFFC0), form1.topLeft());
                ++secondClicks;
            }
            p.click(p.centreOf(form1, e2e::form1("Command1")));
            const QPoint found = p.origin(u"Form2"_s, u"Label7"_s, 0xC0FFFF);
            if (!found.isNull())
                form2 = p.area(QRect(found, QSize()), {0, 0, ui::ManualScreen::kWidth, ui::ManualScreen::kHeight});
        }
        if (form2.isEmpty())
            p.screenshot().save(keptAs(u"wayland-%1-run%2-form2.png"_s.arg(QString::fromUtf8(QTest::currentDataTag())).arg(run)));
        QVERIFY2(!form2.isEmpty(), qPrintable(u"Form2 not found; Form1 at %1"_s.arg(describeRect(form1))));

        // A click on a part of the top screen that shows beside the mode screen.
        const QRect covered = form2.marginsAdded(e2e::kWaylandDecoration);
        for (const QPoint& corner : {form1.topLeft() + QPoint(20, 20), form1.topRight() + QPoint(-20, 20),
                                     form1.bottomLeft() + QPoint(20, -20), form1.bottomRight() + QPoint(-20, -20)}) {
            if (!covered.contains(corner) && QRect(QPoint(), x.size()).contains(corner)) {
                p.click(corner);
                ++topScreenClicks;
                break;
            }
        }
        // "・" shows a ring of the same size with another gap: once it has,
        // the click before it has been handled too, and it reached Form2 only
        // if Form2 was still on top.
        const QRectF exact = exactBox(p, form2, 300, 61, 61, 1);
        const RingMeasure first = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(first, exact), qPrintable(describe(first, exact)));
        p.click(p.centreOf(form2, e2e::form2("Command5")));
        const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return r.gap != first.gap && ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact) && m.gap != first.gap, qPrintable(describe(m, exact)));
        QCOMPARE(p.origin(u"Form2"_s, u"Label7"_s, 0xC0FFFF), form2.topLeft()); // still wholly on top

        const char* ending = run % 2 == 0 ? "END on Form2" : run % 4 == 1 ? "ＥＮＤ on Form1" : "Form1's close box";
        if (run % 2 == 0) {
            p.click(p.centreOf(form2, e2e::form2("Command3"))); // END
        } else {
            p.click(p.centreOf(form2, e2e::form2("Command2"))); // トップ画面へ
            // Form1 takes clicks once Form2 has gone from the screen.
            QVERIFY(testing::waitFor(
                [&] { return testing::countColour(p.screenshot(), 0xC0FFFF, p.area(form2, e2e::form2("Label7"))) == 0; }));
            if (run % 4 == 1)
                p.click(p.centreOf(form1, e2e::form1("Command3"))); // ＥＮＤ
            else
                p.click(form1.topRight() + e2e::kWaylandCloseBox);
        }
        QElapsedTimer exiting;
        exiting.start();
        const int status = p.waitForExit(10000);
        slowestExit = std::max(slowestExit, exiting.elapsed());
        if (status != 0)
            p.screenshot().save(keptAs(u"wayland-%1-run%2.png"_s.arg(QString::fromUtf8(QTest::currentDataTag())).arg(run)));
        QVERIFY2(status == 0, qPrintable(u"run %1, %2: status %3"_s.arg(run).arg(QString::fromUtf8(ending)).arg(status)));
    }
    // The compositor places windows where it likes; most runs leave part of the top screen to click.
    qInfo("the blocked top screen was clicked in %d runs of %d; the slowest exit took %lld ms; %d second clicks to "
          "open the mode screen",
          topScreenClicks, runs, slowestExit, secondClicks);
    QVERIFY(topScreenClicks >= runs / 2);
}

int e2e::runDesktops(int argc, char** argv)
{
    TestDesktops suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_desktops.moc"
