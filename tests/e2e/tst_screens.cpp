// The screens as a person meets them: their places and colours, the buttons
// between them, clicks queued behind a leaving click, and the exit status.
#include "fetch.h"
#include "ringchecks.h"
#include "suite.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace e2e;

// Starts the program afresh in each test, drives it with pointer clicks and close messages, and
// judges it by its window names, pixels and exit status. Control places come from helpers such as
// e2e::topControl, and centreOf turns them into screen points within a window's rectangle. That
// rectangle comes from window(), which waits until the window is painted, so it has to be fetched
// before anything in that window is clicked. Slots ending in _data fill the rows for the test of
// the same name.
class TestScreens : public e2e::Suite {
    Q_OBJECT
private Q_SLOTS:
    void topScreen();
    void endsWithStatusZero_data();
    void endsWithStatusZero();
    void modeScreenCloseBoxGoesBack();
    void clicksBehindALeavingClick_data();
    void clicksBehindALeavingClick();
    void switchingModes();
};

void TestScreens::topScreen()
{
    Program p(x());
    QVERIFY(p.started());
    // Centred on the screen, once placed (Wine on a busy machine maps the
    // window a moment before it has moved it into place).
    WAIT_VERIFY(std::abs(p.window(u"Form1"_s).center().x() - 960) <= 2);
    const QRect topWindow = p.window(u"Form1"_s);
    QCOMPARE(topWindow.size(), QSize(700, 540));
    QCOMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});
    // Grouped under the desktop entry's launcher: its StartupWMClass is the windows' class.
    if (!e2e::underWine()) {
        QFile entry(qEnvironmentVariable("TAVIMORA_E2E_DIR") + u"/../../packaging/org.tavimora.Tavimora.desktop"_s);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // findWindow gives the innermost window of this name, so the class read is that of the
        // program's window and not of a frame bearing the same title.
        const QByteArray wmClass = x().connection().windowClass(x().connection().findWindow(u"Form1"_s));
        QVERIFY(!wmClass.isEmpty());
        // The newlines on both sides tie the match to a whole line: a class that is only the
        // beginning of the entry's value does not pass.
        QVERIFY2(entry.readAll().contains("\nStartupWMClass=" + wmClass + "\n"), wmClass.constData());
    }
    // The rectangle is the client area without its frame, so a title bar above it moves this
    // centre down. Hence 30 pixels are allowed here and only 2 across.
    QVERIFY(std::abs(topWindow.center().y() - 540) <= 30);
    // The calibration square: 233 x 233 at (376, 96), a 2-pixel border around its light-yellow fill.
    const QImage shot = p.screenshot().copy(topWindow);
    // The shot is already cut to the window, so area() works from shot.rect() and gives places
    // within the image, not on the screen.
    const QRect square = p.area(shot.rect(), e2e::topControl(ui::TopNames::kSquare));
    QCOMPARE(square, QRect(376, 96, 233, 233));
    const QRect fill = square.adjusted(2, 2, -2, -2);
    // The fill is 229 x 229, or 52441 pixels, of which at least 36709 must have the colour; the
    // rest may be covered by other drawing.
    QVERIFY(testing::countColour(shot, 0xFFFFC0, fill) > fill.width() * fill.height() * 0.7);
    // Counting again in a rectangle that reaches 2 pixels beyond the square must find no more of
    // the colour, so none of it is in the border or just outside.
    QCOMPARE(testing::countColour(shot, 0xFFFFC0, square.adjusted(-2, -2, 2, 2)),
             testing::countColour(shot, 0xFFFFC0, fill));
    const int middleX = square.center().x(), middleY = square.center().y();
    // The left border is sampled at both its pixels, x = 376 and 377, the other sides at their
    // outermost one: x = 608, y = 96 and y = 328. Any grey value below 100 counts as dark.
    for (QPoint edge :
         {QPoint(square.left(), middleY), QPoint(square.left() + 1, middleY), QPoint(square.right(), middleY),
          QPoint(middleX, square.top()), QPoint(middleX, square.bottom())})
        QVERIFY2(qGray(shot.pixel(edge)) < 100, qPrintable(u"%1,%2"_s.arg(edge.x()).arg(edge.y())));
    QCOMPARE(shot.pixel(fill.topLeft() + QPoint(1, 1)) & 0xFFFFFF, 0xFFFFC0u);
    // The title, the frames and the mode buttons in their colours.
    const struct {
        const char* control;
        QRgb colour;
    } filled[] = {{"Label1(0)", 0xFFC080},
                  {"Frame1", 0xFFE0C0},
                  {ui::TopNames::kToManual, 0x80FFFF},
                  {ui::TopNames::kToMeasurement, 0x80FF80}};
    // More than half of each control must have its colour, which leaves the remainder for a
    // caption and borders.
    for (const auto& [control, colour] : filled) {
        const QRect r = p.area(shot.rect(), e2e::topControl(control));
        QVERIFY2(testing::countColour(shot, colour, r) > r.width() * r.height() / 2, control);
    }
}

void TestScreens::endsWithStatusZero_data()
{
    QTest::addColumn<QString>("screen");
    // Read only for the Form1 rows; the mode screens have their close box tested in
    // modeScreenCloseBoxGoesBack.
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("ＥＮＤ on Form1") << u"Form1"_s << false;
    QTest::newRow("close box of Form1") << u"Form1"_s << true;
    QTest::newRow("END on Form2") << u"Form2"_s << false;
    QTest::newRow("ＥＮＤ on Form4") << u"Form4"_s << false;
}

void TestScreens::endsWithStatusZero()
{
    const QString screen = FETCH(QString, screen);
    Program p(x());
    QVERIFY(p.started());
    const QRect topWindow = p.window(u"Form1"_s);
    if (screen == u"Form1"_s) {
        if (FETCH(bool, closeBox))
            p.closeBox(screen);
        else
            p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kEnd)));
    } else {
        p.click(screen == u"Form2"_s ? p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual))
                                     : p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToMeasurement)));
        const QRect mode = p.window(screen);
        // window() gives an empty rectangle when its time runs out, and a click worked out from
        // that would land somewhere meaningless.
        QVERIFY(!mode.isEmpty());
        p.click(p.centreOf(mode, e2e::place(screen, QString::fromUtf8(ui::ModeNames::kEnd))));
    }
    // waitForExit gives -1 if the program is still running and -2 if it crashed, so 0 can only be
    // a normal exit.
    QCOMPARE(p.waitForExit(), 0);
}

void TestScreens::modeScreenCloseBoxGoesBack()
{
    Program p(x());
    const QRect topWindow = p.window(u"Form1"_s);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    QVERIFY(!p.window(u"Form2"_s).isEmpty());
    p.closeBox(u"Form2"_s);
    WAIT_COMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});
    QVERIFY(p.sync(u"Form1"_s)); // still running
    // The wait above passes at the first match; this second look, after the pings are answered,
    // shows that the top screen stays open.
    QCOMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kEnd)));
    QCOMPARE(p.waitForExit(), 0);
}

void TestScreens::clicksBehindALeavingClick_data()
{
    QTest::addColumn<QString>("first");
    // visibleWindows lists Form1, Form2 and Form4 in that fixed order, so the expected lists must
    // keep to it.
    QTest::addColumn<QList<QString>>("after"); // the windows open afterwards
    QTest::newRow("to mode I, then print")
        << QString::fromUtf8(ui::ModeNames::kToOtherMode) << QList<QString>{u"Form1"_s, u"Form2"_s};
    QTest::newRow("back, then print") << QString::fromUtf8(ui::ModeNames::kBackToTop) << QList<QString>{u"Form1"_s};
    QTest::newRow("close box, then print") << QString() << QList<QString>{u"Form1"_s};
}

void TestScreens::clicksBehindALeavingClick()
{
    // A busy machine: both clicks wait in the queue while the program is held
    // up, without a printer, so that a print that got through would ask about a PDF.
    QFETCH(QString, first);
    // Declared before the program, so the directory outlives it. Nothing creates the socket named
    // below, so no print server answers there.
    QTemporaryDir dir;
    Program p(x(), 1.0, {{u"CUPS_SERVER"_s, dir.filePath(u"no-cups.sock"_s)}});
    QVERIFY(p.started());
    p.click(p.centreOf(p.window(u"Form1"_s), e2e::topControl(ui::TopNames::kToMeasurement)));
    // Fetched before the pause, since a stopped program paints nothing, and kept for the second
    // click, which must land where the print button was.
    const QRect measurementWindow = p.window(u"Form4"_s);
    QVERIFY(!measurementWindow.isEmpty());
    // SIGSTOP holds the program only; the X server goes on taking clicks and queues their events
    // until SIGCONT.
    p.pause(true);
    if (first.isEmpty())
        p.closeBox(u"Form4"_s);
    else
        p.click(p.centreOf(measurementWindow, first == QString::fromUtf8(ui::ModeNames::kToOtherMode)
                                                  ? e2e::measurementControl(ui::ModeNames::kToOtherMode)
                                                  : e2e::measurementControl(ui::ModeNames::kBackToTop)));
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kPrint)));
    p.pause(false);
    WAIT_COMPARE(p.visibleWindows(), FETCH(QList<QString>, after));
    QVERIFY(p.sync(u"Form1"_s)); // both clicks handled
    // windowId looks once without waiting, so this proves something only after the sync above.
    QVERIFY2(p.windowId(u"Tavimora"_s).isEmpty(), "a print of the closed screen asked about a PDF");
    QCOMPARE(p.visibleWindows(), FETCH(QList<QString>, after));
    p.click(
        p.centreOf(p.window(u"Form1"_s), e2e::topControl(ui::TopNames::kEnd))); // blocked while a mode screen is open
    // Only the row that switched to Form2 still has two windows here; in the others the click on
    // Form1 has already asked the program to end.
    if (p.visibleWindows().size() > 1)
        p.click(p.centreOf(p.window(u"Form2"_s), e2e::manualControl(ui::ModeNames::kEnd)));
    QCOMPARE(p.waitForExit(), 0);
}

void TestScreens::switchingModes()
{
    Program p(x());
    const QRect topWindow = p.window(u"Form1"_s);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    QString open = u"Form2"_s;
    // Six switches, three in each direction, so the loop ends with Form2 open again.
    for (int i = 0; i < 6; ++i) {
        const QRect screen = p.window(open);
        QVERIFY(!screen.isEmpty());
        // The extra parentheses keep the macro from taking the comma inside the braces as the end
        // of an argument.
        WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, open}));
        // "Ⅱ 視力測定モードへ" on Form2, "Ⅰ マニュアルモードへ" on Form4.
        p.click(open == u"Form2"_s ? p.centreOf(screen, e2e::manualControl(ui::ModeNames::kToOtherMode))
                                   : p.centreOf(screen, e2e::measurementControl(ui::ModeNames::kToOtherMode)));
        open = open == u"Form2"_s ? u"Form4"_s : u"Form2"_s;
    }
    // The loop checks a screen only on its next round, so the last switch is checked here.
    // Program's destructor then closes Form2 before Form1 and reports a failure if the status is
    // not 0.
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, open}));
}

int e2e::runScreens(int argc, char** argv)
{
    TestScreens suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_screens.moc"
