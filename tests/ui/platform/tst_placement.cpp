#include "fakes.h"
#include "fetch.h"
#include "testapp.h"
#include "ui/platform/placement.h"
#include "ui/platform/windowsystem.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

// Windows are placed by their frame, which the window system gives in device
// pixels: on two monitors, the second at twice the scale (two_monitors.json).
class TestPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void centredWithTheFrameExpected_data();
    void centredWithTheFrameExpected();
    void centredAgainOnceFramedOtherwise();
    void recentringLetGoAfterThreeSeconds();
    void keptWherePlatformPutsThemOnThePrimary();
    void leftAloneWhereTheCompositorPlaces();
    void placedOnceTheFrameIsAnswered();
    void answerBeforeTheWatchNotMissed();
    void placedAfterAFifthOfASecondUnanswered();
    void windowGoneBeforeTheAnswer();
};

namespace {

// Frames the test sets, in device pixels, and the window system's events it
// tells.
struct FramedWindows : ui::WindowFrames {
    bool places = true;
    QMargins expected, drawn;
    bool placesWindows() const override { return places; }
    int unansweredAsks = 0; // asks before the answer has come; -1: it never does
    int asks = 0;
    bool gaveUp = false;
    QHash<QWidget*, std::function<void()>> watchers;
    void askFrame(QWidget*) override {}
    std::optional<QMargins> expectedFrame(QWidget*) override
    {
        if (gaveUp)
            return QMargins(1, 2, 3, 4); // as another window's
        if (unansweredAsks < 0 || asks++ < unansweredAsks)
            return std::nullopt;
        return expected;
    }
    void frameUnanswered() override { gaveUp = true; }
    QMargins frame(QWidget*) const override { return drawn; }
    void watchFrame(QWidget* window, std::function<void()> changed) override { watchers.insert(window, changed); }
    void unwatchFrame(QWidget* window) override { watchers.remove(window); }
    void keepAbove(QWidget*, QWidget*) override {}
    void showFirstPaints() override {}
    // The window system tells of an event on `window`'s frame; whether anyone heard.
    bool tell(QWidget* window)
    {
        const std::function<void()> changed = watchers.value(window);
        if (changed)
            changed();
        return bool(changed);
    }
};

// A window of the top screen's size, framed as a window manager frames it.
struct Placing {
    FramedWindows windows;
    testing::ManualClock clock;
    QWidget window;
    Placing()
    {
        windows.expected = QMargins(4, 24, 4, 4);
        window.resize(700, 540);
    }
};

QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

} // namespace

void TestPlacement::centredWithTheFrameExpected_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QMargins>("frame"); // device pixels
    QTest::addColumn<QPoint>("client");  // the client area's top left, logical pixels
    // 700 x 540 in a frame of 708 x 568 centred on 1920 x 1080: the frame's corner at (606, 256).
    QTest::newRow("monitor") << u"monitor"_s << QMargins(4, 24, 4, 4) << QPoint(610, 280);
    // At scale 2 the same frame is half as wide in logical pixels: 704 x 554
    // centred on the TV's 1280 x 720 from x 1920, the frame's corner at (2208, 83).
    QTest::newRow("tv, scale 2") << u"tv"_s << QMargins(4, 24, 4, 4) << QPoint(2210, 95);
    QTest::newRow("no frame") << u"monitor"_s << QMargins() << QPoint(610, 270);
}

void TestPlacement::centredWithTheFrameExpected()
{
    QScreen* screen = screenNamed(FETCH(QString, screen));
    QVERIFY(screen);
    FramedWindows windows;
    windows.expected = FETCH(QMargins, frame);
    testing::ManualClock clock;
    QWidget window;
    window.resize(700, 540);
    ui::centreOn(&window, screen, windows, clock);
    QCOMPARE(window.geometry().topLeft(), FETCH(QPoint, client));
}

// Heard, not asked: the frame drawn once the window is shown is the window
// system's event, and a frame other than the one expected centres it again.
void TestPlacement::centredAgainOnceFramedOtherwise()
{
    Placing p;
    auto& [windows, clock, window] = p;
    ui::centreOn(&window, screenNamed(u"monitor"_s), windows, clock);
    window.show();
    QVERIFY(windows.tell(&window)); // mapped, not framed yet: nothing changes
    QCOMPARE(window.geometry().topLeft(), QPoint(610, 280));
    windows.drawn = QMargins(8, 30, 8, 8); // the window manager drew another frame
    QVERIFY(windows.tell(&window));
    // 716 x 578 centred: the frame's corner at (602, 251).
    QCOMPARE(window.geometry().topLeft(), QPoint(610, 281));
    // Once framed, let go: a later frame is not heard.
    windows.drawn = QMargins(20, 20, 20, 20);
    QVERIFY(!windows.tell(&window));
    QCOMPARE(window.geometry().topLeft(), QPoint(610, 281));
}

// A window manager that never frames the window within three seconds is let go.
void TestPlacement::recentringLetGoAfterThreeSeconds()
{
    Placing p;
    auto& [windows, clock, window] = p;
    ui::centreOn(&window, screenNamed(u"monitor"_s), windows, clock);
    window.show();
    clock.advance(2999);
    QVERIFY(windows.watchers.contains(&window));
    clock.advance(1);
    QVERIFY(!windows.watchers.contains(&window));
}

void TestPlacement::keptWherePlatformPutsThemOnThePrimary()
{
    FramedWindows windows;
    windows.expected = QMargins(4, 24, 4, 4);
    testing::ManualClock clock;
    QWidget window;
    window.resize(300, 200);
    window.move(123, 45);
    ui::keepOn(&window, screenNamed(u"monitor"_s), windows, clock);
    QCOMPARE(window.pos(), QPoint(123, 45));
    // On another monitor, at its top left, frame and all: (4, 24) device pixels are (2, 12) at scale 2.
    ui::keepOn(&window, screenNamed(u"tv"_s), windows, clock);
    QCOMPARE(window.geometry().topLeft(), QPoint(1922, 12));
}

void TestPlacement::leftAloneWhereTheCompositorPlaces()
{
    FramedWindows windows;
    windows.places = false;
    testing::ManualClock clock;
    QWidget window;
    window.setGeometry(123, 45, 300, 200);
    ui::centreOn(&window, screenNamed(u"tv"_s), windows, clock);
    ui::keepOn(&window, screenNamed(u"tv"_s), windows, clock);
    QCOMPARE(window.geometry(), QRect(123, 45, 300, 200));
}

// The answer is awaited, not asked for again: the window is placed and shown
// when the window system tells of it, and nothing waits meanwhile.
void TestPlacement::placedOnceTheFrameIsAnswered()
{
    Placing p;
    auto& [windows, clock, window] = p;
    windows.unansweredAsks = 2; // at once, and once more as the watch begins
    int placed = 0;
    ui::centreOn(&window, screenNamed(u"monitor"_s), windows, clock, [&] { ++placed; });
    QCOMPARE(placed, 0); // asked, not answered yet: centreOn has returned
    clock.advance(150);
    QCOMPARE(placed, 0);
    QCOMPARE(windows.asks, 2); // asked only when told
    QVERIFY(windows.tell(&window));
    QCOMPARE(placed, 1);
    QCOMPARE(window.geometry().topLeft(), QPoint(610, 280));
    QVERIFY(!windows.gaveUp);
    // Placed on the word, and still heard once shown: another frame drawn centres it again.
    window.show();
    windows.drawn = QMargins(8, 30, 8, 8);
    QVERIFY(windows.tell(&window));
    QCOMPARE(window.geometry().topLeft(), QPoint(610, 281));
    clock.advance(1000);
    QCOMPARE(placed, 1);
}

// An answer that came after the first look and before the watch began is
// not missed: the window is placed as the watch begins.
void TestPlacement::answerBeforeTheWatchNotMissed()
{
    Placing p;
    auto& [windows, clock, window] = p;
    windows.unansweredAsks = 1;
    int placed = 0;
    ui::centreOn(&window, screenNamed(u"monitor"_s), windows, clock, [&] { ++placed; });
    QCOMPARE(placed, 1);
    QCOMPARE(window.geometry().topLeft(), QPoint(610, 280));
    QVERIFY(!windows.gaveUp);
}

// A window manager that never answers (kwin 5.27) is given a fifth of a
// second, once: then the frame of another window stands for its answer.
void TestPlacement::placedAfterAFifthOfASecondUnanswered()
{
    FramedWindows windows;
    windows.unansweredAsks = -1;
    testing::ManualClock clock;
    QWidget window;
    window.resize(700, 540);
    int placed = 0;
    ui::keepOn(&window, screenNamed(u"tv"_s), windows, clock, [&] { ++placed; });
    clock.advance(199);
    QCOMPARE(placed, 0);
    clock.advance(1);
    QCOMPARE(placed, 1);
    QVERIFY(windows.gaveUp);
    // (1, 2) device pixels are (1, 1) logical at scale 2, rounded.
    QCOMPARE(window.geometry().topLeft(), QPoint(1921, 1));
}

void TestPlacement::windowGoneBeforeTheAnswer()
{
    FramedWindows windows;
    windows.unansweredAsks = 5;
    testing::ManualClock clock;
    int placed = 0;
    {
        QWidget window;
        ui::centreOn(&window, screenNamed(u"monitor"_s), windows, clock, [&] { ++placed; });
    }
    clock.advance(1000);
    QCOMPARE(placed, 0);
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
