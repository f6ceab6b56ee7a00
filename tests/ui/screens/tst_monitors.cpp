// Two monitors of different size and scale (support/two_monitors.json): a
// PC monitor at (0, 0), 1920 x 1080 at scale 1, and a TV to its right, 1280 x
// 720 logical pixels at scale 2. A ring is shown only on the monitor where
// the square's sides were measured.
#include "core/geometry.h"
#include "core/monitor.h"
#include "core/scale.h"
#include "core/twips.h"
#include "fetch.h"
#include "harness.h"
#include "pictures.h"
#include "ui/wording/sentences.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using namespace Qt::StringLiterals;
using testing::child;
using testing::click;

namespace {

const QPoint kOnMonitor(100, 100), kOnTv(1920 + 100, 40);

QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// Moves a window to `at` on the desktop, as a window manager does when the
// user drags it, and waits until the platform has put it there and on that
// monitor; whether it got there. Qt 6.8 tells the window of its new monitor
// at once and of its new place later, Qt 6.4 of both together.
[[nodiscard]] bool moveTo(QWidget* window, QPoint at)
{
    window->move(at);
    return testing::waitFor([&] { return window->pos() == at && window->screen() == QGuiApplication::screenAt(at); });
}

// Lets the seconds pass that a person takes before dragging a window just
// opened: the platform's placement of the new window is over.
void settle(testing::Harness& h) { h.clock.advance(3000); }

// No ring drawn where rings are shown: not one black pixel there.
bool noRingDrawn(QWidget* screen)
{
    const QPoint centre = twips::toRect(core::kCentreX, core::kCentreY, 0, 0, 96).topLeft();
    const QRect area(centre - QPoint(95, 95), QSize(190, 190));
    return testing::countColour(screen->grab(area).toImage(), 0x000000) == 0;
}

QString message(QWidget* screen)
{
    const auto* label = child<QLabel>(screen, "NoRing");
    return label->isVisible() ? testing::caption(label) : QString();
}

} // namespace

class TestMonitors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void awayFromHomeNothingCounts_data();
    void awayFromHomeNothingCounts();
    void dueRingPresentedBackHome();
    void runWaitsWhileAway();
    void acrossTwoMonitors();
    void onNoMonitor();
    void sidesTypedOnTheTv();
};

void TestMonitors::initTestCase()
{
    testing::initApplication();
    QVERIFY2(screenNamed(u"tv"_s) && screenNamed(u"tv"_s)->devicePixelRatio() == 2,
             "the test runs on two offscreen monitors (two_monitors.json)");
}

// A mode screen dragged onto the TV shows no ring and says why; its buttons
// and keys count nothing there; back home the same ring comes back.
void TestMonitors::awayFromHomeNothingCounts_data()
{
    QTest::addColumn<bool>("manual");
    QTest::newRow("manual") << true;
    QTest::newRow("measurement") << false;
}

void TestMonitors::awayFromHomeNothingCounts()
{
    testing::Harness h;
    const bool manual = FETCH(bool, manual);
    ui::ModeScreen* form = manual ? static_cast<ui::ModeScreen*>(testing::openManual(h)) : testing::openMeasurement(h);
    QVERIFY(form);
    settle(h);
    QVERIFY(moveTo(form, kOnMonitor));
    const core::Gap direction = testing::shownGap(form->stage());
    QVERIFY(!noRingDrawn(form));
    QCOMPARE(h.beeper.count, 1);

    QVERIFY(moveTo(form, kOnTv));
    QCOMPARE(form->screen()->name(), u"tv"_s);
    QVERIFY(form->stage().withheld());
    QCOMPARE(form->stage().shownGap(), std::nullopt);
    QVERIFY(noRingDrawn(form));
    // The sides were never typed: they belong to this monitor, measured nowhere.
    QCOMPARE(message(form), ui::sentences::noRing(core::RingPlace::OtherMonitor, false));
    // Every button and key that presents or answers, pressed there.
    const QList<const char*> buttons =
        manual ? QList{ui::ManualNames::kBigger, ui::ManualNames::kSame, ui::ManualNames::kSmaller}
               : QList{ui::MeasurementNames::kAnswerUp, ui::MeasurementNames::kAnswerRight,
                       ui::MeasurementNames::kAnswerDown, ui::MeasurementNames::kAnswerLeft,
                       ui::MeasurementNames::kDontKnow};
    for (const char* name : buttons)
        click(form, name);
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Period})
        QTest::keyClick(form, key);
    h.clock.advance(1000);
    // The harness answers only a ring that is shown: here it fails the test, and reads no button.
    if (!manual) {
        QEXPECT_FAIL("", "no ring is shown on the TV: the harness refuses to answer", Continue);
        QVERIFY(!testing::answer(h, static_cast<ui::MeasurementScreen*>(form), true));
    }
    QCOMPARE(h.beeper.count, 1);
    QCOMPARE(form->level(), 1);
    if (!manual) {
        const core::Measurement& m = h.app.measurement();
        QCOMPARE(m.correctInARow() + m.wrongInARow(), 0);
    }
    QVERIFY(noRingDrawn(form));

    QVERIFY(moveTo(form, kOnMonitor));
    QVERIFY(!form->stage().withheld());
    QCOMPARE(form->stage().shownGap(), direction);
    QCOMPARE(testing::drawnGap(form), direction);
    QCOMPARE(message(form), QString());
    QCOMPARE(h.beeper.count, 1);                                                       // the same ring, not a new one
    click(form, manual ? ui::ManualNames::kSame : ui::MeasurementNames::kAnswerRight); // and the buttons act again
    h.clock.advance(1000);
    QCOMPARE(h.beeper.count, 2);
}

// An answer given at home, whose delay ends after the screen has left: it
// counts, and the ring it calls for waits until the screen is back.
void TestMonitors::dueRingPresentedBackHome()
{
    testing::Harness h;
    ui::MeasurementScreen* form = testing::openMeasurement(h);
    settle(h);
    QVERIFY(moveTo(form, kOnMonitor));
    click(form, testing::answerButton(testing::shownGap(form->stage())));
    h.clock.advance(ui::MeasurementScreen::kDelayMs);
    QCOMPARE(h.beeper.count, 2);
    click(form, testing::answerButton(testing::shownGap(form->stage()))); // the second correct answer in a row
    QVERIFY(moveTo(form, kOnTv));
    h.clock.advance(ui::MeasurementScreen::kDelayMs);
    QCOMPARE(form->level(), 2);
    QCOMPARE(h.beeper.count, 2);
    QVERIFY(noRingDrawn(form));
    QVERIFY(moveTo(form, kOnMonitor));
    QCOMPARE(h.beeper.count, 3);
    QVERIFY(form->stage().shownGap());
    QCOMPARE(testing::drawnGap(form), form->stage().shownGap());
}

// A continuous run counts only the rings it could show.
void TestMonitors::runWaitsWhileAway()
{
    testing::Harness h;
    ui::ManualScreen* form = testing::openManual(h);
    settle(h);
    QVERIFY(moveTo(form, kOnMonitor));
    click(form, ui::ManualNames::kContinuous);
    QTest::keyClicks(child(form, ui::ManualNames::kCount), u"3"_s);
    QTest::keyClicks(child(form, ui::ManualNames::kInterval), u"1"_s);
    click(form, ui::ManualNames::kStart);
    h.clock.advance(1000);
    QCOMPARE(h.beeper.count, 2);
    QVERIFY(moveTo(form, kOnTv));
    h.clock.advance(5000);
    QCOMPARE(h.beeper.count, 2);
    QVERIFY(moveTo(form, kOnMonitor));
    h.clock.advance(5000);
    QCOMPARE(h.beeper.count, 4); // the two rings left of the three
}

// A ring across the two monitors is shown on neither, whichever holds the window.
void TestMonitors::acrossTwoMonitors()
{
    testing::Harness h;
    ui::ManualScreen* form = testing::openManual(h);
    settle(h);
    const QPoint centre = twips::toRect(core::kCentreX, core::kCentreY, 0, 0, 96).topLeft();
    const QString across = ui::sentences::noRing(core::RingPlace::AcrossMonitors, false);
    form->move(1920 - centre.x(), 100); // the ring's centre on the border
    QVERIFY(testing::waitFor([&] { return message(form) == across; }));
    QVERIFY(form->stage().withheld());
    form->move(1920 - centre.x() - 100, 100); // its right edge 100 - 85 px short of it
    QVERIFY(testing::waitFor([&] { return !form->stage().withheld(); }));
    QCOMPARE(testing::drawnGap(form), form->stage().shownGap());
}

// A window left where no monitor is, as when the TV it stood on is
// unplugged and the window manager does not move it: no ring, none counted,
// though the platform still names the monitor it stood on last.
void TestMonitors::onNoMonitor()
{
    testing::Harness h;
    ui::ManualScreen* form = testing::openManual(h);
    settle(h);
    QVERIFY(moveTo(form, kOnMonitor));
    QVERIFY(!form->stage().withheld());
    form->move(-3000, 100);
    QVERIFY(testing::waitFor([&] { return form->pos() == QPoint(-3000, 100); }));
    QVERIFY(!QGuiApplication::screenAt(form->geometry().center()));
    QVERIFY(testing::waitFor([&] { return form->stage().withheld(); }));
    click(form, ui::ManualNames::kSame);
    h.clock.advance(1000);
    QCOMPARE(h.beeper.count, 1);
    QVERIFY(noRingDrawn(form));
    QVERIFY(moveTo(form, kOnMonitor));
    QVERIFY(!form->stage().withheld());
}

// The top screen on the TV says the square was never measured; once the
// sides are typed there, rings are exact on the TV and refused on the
// monitor, and the top screen there says they were measured elsewhere.
void TestMonitors::sidesTypedOnTheTv()
{
    testing::Harness h;
    h.app.start();
    ui::TopScreen* top = h.app.top();
    QVERIFY(moveTo(top, kOnMonitor));
    QVERIFY(!child(top, ui::TopNames::kMessage)->isVisible());
    QVERIFY(moveTo(top, kOnTv));
    const QString untouched = testing::text(top, ui::TopNames::kMessage);
    QVERIFY2(untouched.startsWith(ui::sentences::notMeasured(std::nullopt).section(u'\n', 0, 0)),
             qPrintable(untouched));
    QVERIFY2(!untouched.contains(u"測った"_s), qPrintable(untouched));
    QVERIFY(child(top, ui::TopNames::kMessage)->isVisible());

    // Opened from there before measuring: no ring.
    click(top, ui::TopNames::kToManual);
    ui::ModeScreen* form = h.app.modeScreen();
    QVERIFY(moveTo(form, kOnTv)); // where it opens, unless the test's window system leaves it to the platform
    QVERIFY(form->stage().withheld());
    click(form, ui::ModeNames::kBackToTop); // back to the top screen
    QTRY_VERIFY(!h.app.modeScreen());

    auto* height = child<QLineEdit>(top, ui::TopNames::kHeight);
    height->selectAll();
    QTest::keyClicks(height, u"61"_s); // the same length, measured again here
    QVERIFY(!child(top, ui::TopNames::kMessage)->isVisible());
    const int beeps = h.beeper.count;
    click(top, ui::TopNames::kToManual);
    form = h.app.modeScreen();
    QVERIFY(moveTo(form, kOnTv));
    QVERIFY(!form->stage().withheld());
    QCOMPARE(h.beeper.count, beeps + 1);
    QCOMPARE(testing::drawnGap(form), form->stage().shownGap());
    QVERIFY(moveTo(form, kOnMonitor));
    QVERIFY(form->stage().withheld());
    QCOMPARE(message(form), ui::sentences::noRing(core::RingPlace::OtherMonitor, true));
    click(form, ui::ModeNames::kBackToTop);
    QTRY_VERIFY(!h.app.modeScreen());
    QVERIFY(moveTo(top, kOnMonitor));
    QTRY_COMPARE(testing::text(top, ui::TopNames::kMessage), ui::sentences::measureAgain());
}

QTEST_MAIN(TestMonitors)
#include "tst_monitors.moc"
