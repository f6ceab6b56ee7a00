/*
 * Drives the manual screen through clicks, keys and typed entries, and checks its layout, rings,
 * beeps, notes and continuous runs. A test makes a testing::Harness, opens the screen and reads
 * the outcome back from the widgets, form->stage(), form->timer() and the beeper's count. Time in
 * a run passes only through h.clock.advance, so the order of clicks and advances decides which
 * ticks come. The beep count tells what a presentation did: one beep for a ring at an unchanged
 * level, two when the level steps. The opening itself beeps once, so a test that counts either
 * sets the count to 0 after opening or adds that one in.
 */
#include "core/geometry.h"
#include "fetch.h"
#include "harness.h"
#include "ui/rings/ringpicture.h"
#include "ui/wording/sentences.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using testing::child;
using testing::click;
using testing::openManual;
using testing::text;

namespace {

// Reveals the entries of the continuous presentation and types a count and an interval.
void typeRun(ui::ManualScreen* form, const QString& count, const QString& interval)
{
    // This click has to come first, because the two entries are hidden until it is made. The text
    // then goes in key by key, so the form also sees the beginnings of it: "40000" passes through
    // 4, 40, 400 and 4000. Keys add to what an entry already holds, which is why tests that
    // replace a text use setText instead.
    click(form, ui::ManualNames::kContinuous);
    if (!count.isEmpty())
        QTest::keyClicks(child(form, ui::ManualNames::kCount), count);
    if (!interval.isEmpty())
        QTest::keyClicks(child(form, ui::ManualNames::kInterval), interval);
}

} // namespace

// Each test slot builds its own Harness, so no count, level or setting passes from one test to the
// next; within a test, the Harness outlives the screens opened from it. A slot whose name ends in
// _data fills the table for the slot of the same name, which QtTest then runs once for each row.
class TestManualScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void layout_data();
    void layout();
    void opening();
    void stepping_data();
    void stepping();
    void scaleEnds();
    void reopeningStartsAtLevelOne();
    void typedDistanceIsReplaced();
    void settingsChangeTheNextRing();
    void unusableSettingsChangeNothing();
    void closingEndsRun();
    void continuousEntries();
    void continuousRun();
    void lowerCountEndsRun();
    void startRestartsAndStopStops();
    void countSurvivesReopening();
    void startRefused_data();
    void startRefused();
    void longestInterval();
    void keysStep_data();
    void keysStep();
    void ringNoteSaysWhatTheRingIs_data();
    void ringNoteSaysWhatTheRingIs();
    void runLineTellsTheEntries_data();
    void runLineTellsTheEntries();
    void runLineTellsTheRun();
    void extremeSettingsStayWithinTheWindow_data();
    void extremeSettingsStayWithinTheWindow();
    void ringsPreparedAhead_data();
    void ringsPreparedAhead();
};

// The table describes the screen as it opens, before the continuous presentation is asked for.
// That is why the count and interval entries, their labels, START and STOP are expected to be
// there but hidden. The four numbers of a row go through testing::expectedRect to become the pixel
// rectangle compared in layout().
void TestManualScreen::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shown");
    struct Row {
        const char* name;
        int l, t, w, h;
        const char* caption;
        bool shown;
    };
    const Row rows[] = {
        {"Label1", 240, 120, 2655, 375, "Ⅰ マニュアルモード", true},
        {"Command2", 2880, 120, 1335, 375, "トップ画面へ", true},
        {"Command1", 4320, 120, 1935, 375, "Ⅱ 視力測定モードへ", true},
        {"Command3", 10680, 120, 855, 375, "END", true},
        {"Label2", 1440, 600, 4455, 375, "ボタンを押すと視標の大きさが変わります", true},
        {"Label3", 2400, 840, 2655, 255, "（logMAR 1.0 から 0.0 まで）", true},
        {"Label4(0)", 12240, 480, 2295, 495, "これは測定距離", true},
        {"Text1", 12600, 840, 975, 375, "300", true},
        {"Label5", 13800, 960, 1215, 375, "cm で", true},
        {"Label7", 12240, 1560, 1935, 375, "logMAR 1.0", true},
        {"Label6", 14280, 1680, 1335, 375, "の視標です", true},
        {"Label11", 12480, 2040, 1695, 255, "（小数視力 0.10）", true},
        {"Shape1", 12360, 2520, 1575, 3375, "", true},
        {"Label9", 12600, 2760, 1095, 375, "大きく", true},
        {"Command4", 12840, 3120, 615, 735, "Λ", true},
        {"Command5", 12840, 3960, 615, 495, "・", true},
        {"Command6", 12840, 4560, 615, 735, "V", true},
        {"Label10", 12480, 5520, 1335, 375, "小さく", true},
        {"VScroll1", 14760, 2760, 375, 2175, "", false},
        {"Command8", 12360, 6240, 1575, 615, "連続ランダム提示", true},
        {"Text2", 13440, 7080, 855, 495, "", false},
        {"Label8", 12360, 7200, 2535, 255, "提示回数　　　　　　　　回", false},
        {"Text3", 13440, 7560, 855, 495, "", false},
        {"Label12", 12360, 7680, 2535, 375, "提示間隔　　　　　　　　秒", false},
        {"Command9", 12360, 8280, 1095, 615, "START", false},
        {"Command10", 13680, 8280, 1095, 615, "STOP", false},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.name) << testing::expectedRect(r.l, r.t, r.w, r.h)
                              << QString::fromUtf8(r.caption) << r.shown;
}

void TestManualScreen::layout()
{
    QFETCH(QString, name);
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    // isVisible() is true only once the window itself is shown, so the rows that expect a visible
    // control depend on this wait.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QWidget* w = form->findChild<QWidget*>(name);
    // A name with no widget ends the row here, before the pointer is used.
    QVERIFY(w);
    QCOMPARE(w->geometry(), FETCH(QRect, rect));
    QCOMPARE(w->isVisible(), FETCH(bool, shown));
    QCOMPARE(testing::caption(w), FETCH(QString, caption));
}

// Opening already presents: one beep, level 1, and exactly one of the ring pictures shown, never
// with its gap up.
void TestManualScreen::opening()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    QVERIFY(form);
    // The focus check further down needs an active window, since focusWidget() is null while no
    // window of the application has the focus.
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(form->windowTitle(), u"Form2"_s);
    QCOMPARE(form->size(), QSize(1060, 654));
    QVERIFY(form->isModal());
    QCOMPARE(QApplication::focusWidget(), child(form, ui::ModeNames::kToOtherMode));
    QCOMPARE(h.beeper.count, 1);
    QCOMPARE(form->level(), 1);
    const core::Gap d = testing::shownGap(form->stage());
    QVERIFY(d != core::Gap::Up);
    int visible = 0;
    for (core::Gap gap : core::kGaps)
        visible += testing::ringPicture(form, gap)->isShown();
    QCOMPARE(visible, 1);
    QCOMPARE(text(form, ui::ManualNames::kLogMar), u"logMAR 1.0"_s);
    QCOMPARE(text(form, ui::ManualNames::kDecimal), u"（小数視力 0.10）"_s);
    // The ring's box, in single-precision twips, around the ring's centre.
    auto* ring = testing::ringPicture(form, d);
    // These numbers belong together. Half the width is 1282.72, so the centre lies at 4417.28 +
    // 1282.72 = 5700 across and 3817.28 + 1282.72 = 5100 down. At 15 twips a pixel the box runs
    // from 294.49 to 465.51 across, and the picture takes the whole pixels it touches: from 294 up
    // to 466, which is 172 wide. Down the window it runs from 254.49 to 425.51, giving 254 and 172
    // again.
    QCOMPARE(ring->boxWidth(), 2565.44f);
    QCOMPARE(ring->boxLeft(), 4417.28f);
    QCOMPARE(ring->boxTop(), 3817.28f);
    QCOMPARE(ring->geometry(), QRect(294, 254, 172, 172));
}

void TestManualScreen::stepping_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("logmar");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<double>("width"); // the ring's box in twips, at 300 cm on the 61 mm square
    const QString l10 = u"logMAR 1.0"_s, d10 = u"（小数視力 0.10）"_s;
    const QString l00 = u"logMAR 0.0"_s, d00 = u"（小数視力 1.00）"_s;
    QTest::newRow("Λ at level 1") << 1 << QString::fromUtf8(ui::ManualNames::kBigger) << 1 << 1 << l10 << d10
                                  << 2565.44;
    QTest::newRow("Λ at level 5") << 5 << QString::fromUtf8(ui::ManualNames::kBigger) << 4 << 2 << u"logMAR 0.7"_s
                                  << u"（小数視力 0.20）"_s << 1282.72;
    QTest::newRow("・ at level 1") << 1 << QString::fromUtf8(ui::ManualNames::kSame) << 1 << 1 << l10 << d10 << 2565.44;
    QTest::newRow("・ at level 6") << 6 << QString::fromUtf8(ui::ManualNames::kSame) << 6 << 1 << u"logMAR 0.5"_s
                                   << u"（小数視力 0.32）"_s << 801.70;
    QTest::newRow("V at level 1") << 1 << QString::fromUtf8(ui::ManualNames::kSmaller) << 2 << 2 << u"logMAR 0.9"_s
                                  << u"（小数視力 0.13）"_s << 1973.42;
    QTest::newRow("V at level 10") << 10 << QString::fromUtf8(ui::ManualNames::kSmaller) << 11 << 2 << l00 << d00
                                   << 256.54;
    QTest::newRow("V at level 11") << 11 << QString::fromUtf8(ui::ManualNames::kSmaller) << 11 << 1 << l00 << d00
                                   << 256.54;
}

void TestManualScreen::stepping()
{
    QFETCH(int, to);
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    // Sets the starting level directly, without the clicks and beeps of getting there. The gap is
    // read after this and the beeps are zeroed, so that only the click below is measured.
    child<QScrollBar>(form, ui::ManualNames::kLevelHolder)->setValue(FETCH(int, from));
    const core::Gap before = testing::shownGap(form->stage());
    h.beeper.count = 0;
    QTest::mouseClick(form->findChild<QWidget*>(FETCH(QString, button)), Qt::LeftButton);
    QCOMPARE(form->level(), to);
    QCOMPARE(h.beeper.count, FETCH(int, beeps));
    // At an unchanged level the new ring must differ in direction, or nothing would seem to have
    // happened. After a step the size has changed, so the same direction may come again and is not
    // checked.
    if (h.beeper.count == 1)
        QVERIFY(form->stage().shownGap() != before);
    QCOMPARE(testing::drawnGap(form), form->stage().shownGap()); // the ring drawn has its gap there
    QCOMPARE(text(form, ui::ManualNames::kLogMar), FETCH(QString, logmar));
    QCOMPARE(text(form, ui::ManualNames::kDecimal), FETCH(QString, decimal));
    auto* ring = testing::ringPicture(form, testing::shownGap(form->stage()));
    QVERIFY2(std::abs(ring->boxWidth() - FETCH(double, width)) < 0.01, qPrintable(QString::number(ring->boxWidth())));
}

// Eleven clicks from level 1 make ten steps and one presentation at the end of the scale. The
// beeps are therefore the opening's one, ten times two, and one more: 22 in all. Going back, the
// eleventh "Λ" likewise finds level 1 and stays there.
void TestManualScreen::scaleEnds()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    for (int i = 0; i < 11; ++i)
        click(form, ui::ManualNames::kSmaller);
    QCOMPARE(form->level(), 11);
    QCOMPARE(h.beeper.count, 1 + 10 * 2 + 1);
    QCOMPARE(text(form, ui::ManualNames::kLogMar), u"logMAR 0.0"_s);
    QCOMPARE(text(form, ui::ManualNames::kDecimal), u"（小数視力 1.00）"_s);
    for (int i = 0; i < 11; ++i)
        click(form, ui::ManualNames::kBigger);
    QCOMPARE(form->level(), 1);
}

void TestManualScreen::reopeningStartsAtLevelOne()
{
    testing::Harness h;
    // Several visits from one Harness show that neither the level reached (7 here) nor its ring
    // carries over, and give the rule about the first gap more than one chance to fail.
    for (int visit = 0; visit < 8; ++visit) {
        ui::ManualScreen* form = openManual(h);
        QCOMPARE(form->level(), 1);
        QVERIFY2(form->stage().shownGap() != core::Gap::Up, "the first ring of a visit is never gap up");
        QVERIFY(!child(form, ui::ManualNames::kCountLabel)->isVisible());
        for (int i = 0; i < 6; ++i)
            click(form, ui::ManualNames::kSmaller);
        QCOMPARE(form->level(), 7);
        click(form, ui::ModeNames::kBackToTop); // back to the top screen
        // The screen need not be gone when the click returns, so this waits for it. The next
        // openManual relies on the old screen having left.
        QTRY_VERIFY(!h.app.manualScreen());
        QVERIFY(h.app.top()->isVisible());
    }
}

// The distance is carried over exactly as typed on the top screen, with its spaces and full-width
// digits. What is typed into the copy here lasts only until the next presentation, which writes
// the top screen's text over it; "・" is used because it presents without changing the level.
void TestManualScreen::typedDistanceIsReplaced()
{
    testing::Harness h;
    h.app.start();
    child<QLineEdit>(h.app.top(), ui::TopNames::kDistance)->setText(u" ５００ "_s);
    click(h.app.top(), ui::TopNames::kToManual);
    ui::ManualScreen* form = h.app.manualScreen();
    QCOMPARE(text(form, ui::ModeNames::kDistance), u" ５００ "_s); // as typed
    QTest::keyClicks(child(form, ui::ModeNames::kDistance), u"123"_s);
    QCOMPARE(text(form, ui::ModeNames::kDistance), u" ５００ 123"_s);
    click(form, ui::ManualNames::kSame);
    QCOMPARE(text(form, ui::ModeNames::kDistance), u" ５００ "_s);
}

void TestManualScreen::settingsChangeTheNextRing()
{
    testing::Harness h;
    h.app.start();
    child<QLineEdit>(h.app.top(), ui::TopNames::kDistance)->setText(u"500"_s);
    child<QLineEdit>(h.app.top(), ui::TopNames::kHeight)->setText(u"65"_s);
    click(h.app.top(), ui::TopNames::kToManual);
    ui::ManualScreen* form = h.app.manualScreen();
    // The settings are distance, height and width, in that order. The stage keeps single-precision
    // values, so the expected ones are narrowed to float before the exact comparison. A height of
    // 65 against a width of 61 makes the box lower than it is wide, because the larger a square of
    // fixed size measures, the fewer twips are needed for the same length.
    const core::Box box = core::presentationBox({500, 65, 61}, 1);
    auto* ring = testing::ringPicture(form, testing::shownGap(form->stage()));
    QCOMPARE(ring->boxHeight(), float(box.height));
    QCOMPARE(ring->boxWidth(), float(box.width));
    QVERIFY(ring->boxWidth() > ring->boxHeight());
}

// The top screen refuses unusable settings; should a presentation still meet
// them, the ring shown stays, without a beep.
void TestManualScreen::unusableSettingsChangeNothing()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const core::Gap shown = testing::shownGap(form->stage());
    // Takes in the opening ring's picture, 172 pixels square at (294, 254), with a margin of 9
    // pixels on each side, so a ring of another size or a stray repaint at its edge would show
    // too.
    const QRect ringArea(285, 245, 190, 190);
    const QImage before = form->grab(ringArea).toImage();
    // The width is spoilt after the opening, so the screen already shows a good ring when the
    // three presentations fail.
    child<QLineEdit>(h.app.top(), ui::TopNames::kWidth)->setText(u"0"_s);
    for (const char* button : {ui::ManualNames::kBigger, ui::ManualNames::kSame, ui::ManualNames::kSmaller})
        click(form, button);
    QCOMPARE(h.beeper.count, 1);
    QCOMPARE(form->stage().shownGap(), shown);
    QCOMPARE(form->level(), 2); // "V" still steps; the ring waits for usable settings
    // The captions belong to the ring shown, not to the level held: the level is 2 by now while
    // the caption still reads logMAR 1.0.
    QCOMPARE(text(form, ui::ManualNames::kLogMar), u"logMAR 1.0"_s);
    QCOMPARE(form->grab(ringArea).toImage(), before);
}

// A run must not outlive its screen. The 5 seconds let pass are more than the whole run of 3 rings
// at 1 second would need, so a timer left running would beep here.
void TestManualScreen::closingEndsRun()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    typeRun(form, u"3"_s, u"1"_s);
    click(form, ui::ManualNames::kStart);
    click(form, ui::ModeNames::kBackToTop);
    QTRY_VERIFY(!h.app.manualScreen());
    h.beeper.count = 0;
    h.clock.advance(5000);
    QCOMPARE(h.beeper.count, 0);
    form = openManual(h);
    QVERIFY(!form->timer()->isActive());
}

// START and STOP wait for the interval: a count alone does not bring them out, as the checks
// between the two entries show.
void TestManualScreen::continuousEntries()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    click(form, ui::ManualNames::kContinuous);
    for (const char* name : {ui::ManualNames::kCountLabel, ui::ManualNames::kCount, ui::ManualNames::kIntervalLabel,
                             ui::ManualNames::kInterval})
        QVERIFY(child(form, name)->isVisible());
    QTest::keyClicks(child(form, ui::ManualNames::kCount), u"3"_s);
    QVERIFY(!child(form, ui::ManualNames::kStart)->isVisible());
    QVERIFY(!child(form, ui::ManualNames::kStop)->isVisible());
    QTest::keyClicks(child(form, ui::ManualNames::kInterval), u"1"_s);
    QVERIFY(child(form, ui::ManualNames::kStart)->isVisible());
    QVERIFY(child(form, ui::ManualNames::kStop)->isVisible());
    // The entries lie over the ideographic spaces of their lines and are drawn above them.
    QVERIFY(child(form, ui::ManualNames::kCountLabel)
                ->geometry()
                .contains(child(form, ui::ManualNames::kCount)->geometry().center()));
    // Qt keeps sibling widgets in the order they are stacked, the later ones drawn above the
    // earlier. The entry must come after its label here, or the label would cover it.
    const QWidgetList order = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QVERIFY(order.indexOf(child(form, ui::ManualNames::kCount))
            > order.indexOf(child(form, ui::ManualNames::kCountLabel)));
    // Each line reads label, box, unit: "回" and "秒" are drawn right of their box, inside the label.
    for (auto [label, box] : {std::pair{ui::ManualNames::kCountLabel, ui::ManualNames::kCount},
                              std::pair{ui::ManualNames::kIntervalLabel, ui::ManualNames::kInterval}}) {
        QWidget* line = child(form, label);
        // Both widgets are placed in the form, so the label's x is taken off to get a column of
        // the label's own image. right() is the last column inside the box, so the search starts
        // one further on. The grab draws the label without the entry lying over it, so the dark
        // pixels counted are the label's own text.
        const int boxRight = child(form, box)->geometry().right() - line->x();
        const QImage image = line->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = boxRight + 1; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        QVERIFY2(dark > 10, label);
    }
}

// START shows nothing at once; the first ring comes a full interval later. With a count of 3 the
// timer is still active after the third ring, because it is the next tick that finds the count
// reached and stops it without a beep.
void TestManualScreen::continuousRun()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    typeRun(form, u"3"_s, u"1"_s);
    h.beeper.count = 0;
    click(form, ui::ManualNames::kStart);
    QVERIFY(form->timer()->isActive());
    QCOMPARE(form->timer()->interval(), 1000);
    // A ring at each whole second, none between; the fourth tick ends the run.
    for (int k = 1; k <= 3; ++k) {
        h.clock.advance(999);
        QCOMPARE(h.beeper.count, k - 1);
        h.clock.advance(1);
        QCOMPARE(h.beeper.count, k);
        QCOMPARE(testing::drawnGap(form), form->stage().shownGap());
    }
    QVERIFY(form->timer()->isActive());
    h.clock.advance(1000);
    QVERIFY(!form->timer()->isActive());
    QCOMPARE(h.beeper.count, 3);
    QVERIFY(form->stage().shownGap()); // the last ring stays
}

// The count is looked at on each tick, not fixed at START. Two rings of five are shown when the
// count becomes 2, so the third tick finds nothing left to show and ends the run.
void TestManualScreen::lowerCountEndsRun()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    typeRun(form, u"5"_s, u"1"_s);
    h.beeper.count = 0;
    click(form, ui::ManualNames::kStart);
    h.clock.advance(2000);
    QCOMPARE(h.beeper.count, 2);
    child<QLineEdit>(form, ui::ManualNames::kCount)->setText(u"2"_s);
    h.clock.advance(1000);
    QVERIFY(!form->timer()->isActive());
    QCOMPARE(h.beeper.count, 2);
}

void TestManualScreen::startRestartsAndStopStops()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    typeRun(form, u"2"_s, u"1"_s);
    h.beeper.count = 0;
    click(form, ui::ManualNames::kStart);
    h.clock.advance(1500);
    QCOMPARE(h.beeper.count, 1);
    // The click falls 1500 ms into the first run, whose next tick was due 500 ms later. Silence
    // for 999 ms shows that the old timing is gone. Rings then come 1000 and 2000 ms after the
    // click and the third tick ends the run: 1 + 2 = 3 beeps.
    click(form, ui::ManualNames::kStart); // a new run: the full count again, timed from this click
    h.clock.advance(999);
    QCOMPARE(h.beeper.count, 1);
    h.clock.advance(5000);
    QVERIFY(!form->timer()->isActive());
    QCOMPARE(h.beeper.count, 3);

    h.beeper.count = 0;
    click(form, ui::ManualNames::kStart);
    click(form, ui::ManualNames::kStop);
    QVERIFY(!form->timer()->isActive());
    h.clock.advance(5000);
    QCOMPARE(h.beeper.count, 0);
    // After STOP a run begins from nothing: the full two rings, not a remainder.
    click(form, ui::ManualNames::kStart);
    h.clock.advance(5000);
    QVERIFY(!form->timer()->isActive());
    QCOMPARE(h.beeper.count, 2);
}

// The count in force is kept apart from the text of its entry. Emptying the entry leaves 2 in
// force, and so does closing the screen: the new screen shows an empty entry, yet its run presents
// two rings. Only the interval is typed again.
void TestManualScreen::countSurvivesReopening()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    typeRun(form, u"2"_s, u"3"_s);
    child<QLineEdit>(form, ui::ManualNames::kCount)->clear(); // emptied while typing: the count holds
    click(form, ui::ModeNames::kBackToTop);
    QTRY_VERIFY(!h.app.manualScreen());

    form = openManual(h);
    click(form, ui::ManualNames::kContinuous);
    QVERIFY(child<QLineEdit>(form, ui::ManualNames::kCount)->text().isEmpty());
    QTest::keyClicks(child(form, ui::ManualNames::kInterval), u"1"_s);
    h.beeper.count = 0;
    click(form, ui::ManualNames::kStart);
    h.clock.advance(5000);
    QVERIFY(!form->timer()->isActive());
    QCOMPARE(h.beeper.count, 2);
}

// The interval must be a whole number from 1 to 32 once read. These rows lie just outside either
// end, below zero, or are not a number.
void TestManualScreen::startRefused_data()
{
    QTest::addColumn<QString>("interval");
    QTest::newRow("0") << u"0"_s;
    QTest::newRow("33") << u"33"_s;
    QTest::newRow("-1") << u"-1"_s;
    QTest::newRow("letters") << u"1a"_s;
}

void TestManualScreen::startRefused()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    typeRun(form, u"3"_s, FETCH(QString, interval));
    // An unusable interval still brings out START; the refusal comes at the click, which leaves
    // the timer stopped and names the entry in the message. A full-width digit is then accepted
    // like an ordinary one.
    QVERIFY(child(form, ui::ManualNames::kStart)->isVisible());
    click(form, ui::ManualNames::kStart);
    QVERIFY(!form->timer()->isActive());
    auto* message = child<QLabel>(form, ui::ManualNames::kMessage);
    QVERIFY(message->isVisible());
    QVERIFY(testing::caption(message).contains(u"「提示間隔」"_s));
    child<QLineEdit>(form, ui::ManualNames::kInterval)->setText(u"２"_s);
    click(form, ui::ManualNames::kStart);
    QVERIFY(form->timer()->isActive());
    QCOMPARE(form->timer()->interval(), 2000);
    // The refusal goes; the line tells the run instead.
    QCOMPARE(testing::caption(message), ui::sentences::runProgress(core::RunState::Running, 0, 3));
}

// 32 is the upper end of the range, and 33 is refused in startRefused(). No count is typed here;
// the timer's interval does not depend on it.
void TestManualScreen::longestInterval()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    click(form, ui::ManualNames::kContinuous);
    QTest::keyClicks(child(form, ui::ManualNames::kInterval), u"32"_s);
    click(form, ui::ManualNames::kStart);
    QCOMPARE(form->timer()->interval(), 32000);
}

// Each row starts at level 5, so both directions have room to step. The digit 5 presents only from
// the keypad, and a repeated press does nothing, so a key held down cannot run through the levels.
void TestManualScreen::keysStep_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("level"); // from level 5
    QTest::addColumn<int>("beeps");
    QTest::newRow("↑") << int(Qt::Key_Up) << false << false << 4 << 2;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << false << false << 4 << 2;
    QTest::newRow("↓") << int(Qt::Key_Down) << false << false << 6 << 2;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << false << 6 << 2;
    QTest::newRow(". (a remote's blank key)") << int(Qt::Key_Period) << false << false << 5 << 1;
    QTest::newRow("keypad 5") << int(Qt::Key_5) << true << false << 5 << 1;
    QTest::newRow("5 of the main keys: nothing") << int(Qt::Key_5) << false << false << 5 << 0;
    QTest::newRow("↓ repeated") << int(Qt::Key_Down) << false << true << 5 << 0;
    QTest::newRow("Page Up repeated") << int(Qt::Key_PageUp) << false << true << 5 << 0;
}

void TestManualScreen::keysStep()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    QVERIFY(QTest::qWaitForWindowActive(form));
    child<QScrollBar>(form, ui::ManualNames::kLevelHolder)->setValue(5);
    h.beeper.count = 0;
    const Qt::KeyboardModifiers modifiers = FETCH(bool, keypad) ? Qt::KeypadModifier : Qt::NoModifier;
    // The event is built by hand because QTest's key functions have no way to mark a press as a
    // repeat. It goes to the widget with the focus, the button to the other mode after opening, so
    // the screen has to take the key before that button acts on it.
    QKeyEvent press(QEvent::KeyPress, FETCH(int, key), modifiers, QString(), FETCH(bool, autoRepeat));
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QCOMPARE(form->level(), FETCH(int, level));
    QCOMPARE(h.beeper.count, FETCH(int, beeps));
    QCOMPARE(h.app.manualScreen(), form); // the focused "Ⅱ 視力測定モードへ" was not pressed
    // A space or a full stop typed into an entry stays typing.
    click(form, ui::ManualNames::kContinuous);
    child(form, ui::ManualNames::kCount)->setFocus();
    h.beeper.count = 0;
    // The full stop is also the key that presents at the same level, so this entry would lose it
    // and beep if the screen took keys ahead of its entries.
    QTest::keyClicks(child(form, ui::ManualNames::kCount), u"1 2."_s);
    QCOMPARE(text(form, ui::ManualNames::kCount), u"1 2."_s);
    QCOMPARE(h.beeper.count, 0);
}

void TestManualScreen::ringNoteSaysWhatTheRingIs_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<int>("steps"); // clicks on "V", and the note after them
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    const QString tooLarge = ui::sentences::ringNote(core::RingFit::LargerThanWindow, 0);
    // The 6 is the last level whose gap still fills a pixel. At 30 cm the box is a tenth of that
    // at 300 cm: level 6 has 80.17 twips, or 5.34 pixels, and a gap of a fifth of that, 1.07.
    // Level 7 comes to 0.86. At 3 cm even level 1 has only 0.34 of a pixel, hence the 0 in that
    // row.
    const QString gapAt30 = ui::sentences::ringNote(core::RingFit::GapUnderPixel, 6); // down to logMAR 0.5 at 30 cm
    QTest::newRow("300 cm") << true << u"300"_s << 10 << QString() << QString();
    // Three clicks reach level 4, logMAR 0.7. Its box at 2000 cm is 1282.72 x 2000 / 300 = 8551
    // twips, about 570 pixels, and fits the window's height of 654. One level earlier it is about
    // 713 pixels and does not.
    QTest::newRow("2000 cm, till logMAR 0.7") << true << u"2000"_s << 3 << tooLarge << QString();
    QTest::newRow("30 cm, from logMAR 0.2") << true << u"30"_s << 8 << QString() << gapAt30;
    QTest::newRow("3 cm") << true << u"3"_s << 1 << ui::sentences::ringNote(core::RingFit::GapUnderPixel, 0)
                          << ui::sentences::ringNote(core::RingFit::GapUnderPixel, 0);
    QTest::newRow("2000 cm, measurement") << false << u"2000"_s << 0 << tooLarge << tooLarge;
}

// Each mode screen says on its own screen, in a line a screen reader reads,
// when the ring it shows cannot be seen whole; it presents, counts and beeps as ever.
void TestManualScreen::ringNoteSaysWhatTheRingIs()
{
    QFETCH(bool, manual);
    testing::Harness h;
    h.app.start();
    child<QLineEdit>(h.app.top(), ui::TopNames::kDistance)->setText(FETCH(QString, distance));
    click(h.app.top(), manual ? ui::TopNames::kToManual : ui::TopNames::kToMeasurement);
    ui::ModeScreen* form = h.app.modeScreen();
    QVERIFY(form);
    auto* note = child<QLabel>(form, ui::ModeNames::kRingNote);
    // Gives the note's accessible name, or an empty text while the note is hidden. isVisibleTo()
    // asks about the note within its window, so the answer does not wait for the window to appear.
    const auto shown = [note] { return note->isVisibleTo(note->window()) ? note->accessibleName() : QString(); };
    QCOMPARE(shown(), FETCH(QString, first));
    QCOMPARE(h.beeper.count, 1);
    for (int k = 0; k < FETCH(int, steps); ++k)
        click(form, ui::ManualNames::kSmaller);
    QCOMPARE(shown(), FETCH(QString, then));
    QVERIFY(testing::caption(note) == note->accessibleName() || shown().isEmpty());
    // The steps in the table never go past level 11, so each click changes the level and beeps
    // twice.
    if (manual)
        QCOMPARE(h.beeper.count, 1 + 2 * FETCH(int, steps));
}

// Whether START works depends on the interval alone: a count that is no number, below zero or too
// large is remarked on but does not refuse the run. Rounding goes to the even neighbour at a half,
// so a count of 2.5 becomes 2 and an interval of 1.5 becomes 2. Good whole numbers leave the line
// hidden.
void TestManualScreen::runLineTellsTheEntries_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QStringList>("said"); // parts of the line, in order; none: nothing said
    QTest::addColumn<bool>("starts");
    QTest::newRow("3 and 2") << u"3"_s << u"2"_s << QStringList() << true;
    QTest::newRow("a count of letters") << u"abc"_s << u"2"_s << QStringList{u"「提示回数」"_s, u"0 回のまま"_s}
                                        << true;
    QTest::newRow("a count below zero") << u"-3"_s << u"2"_s << QStringList{u"提示回数が 0 以下"_s} << true;
    QTest::newRow("a count beyond 16 bits") << u"40000"_s << u"2"_s << QStringList{u"32767 まで"_s} << true;
    QTest::newRow("a count rounded, halves to even") << u"2.5"_s << u"2"_s << QStringList{u"提示回数は 2 回"_s} << true;
    QTest::newRow("an interval of 40 s") << u"3"_s << u"40"_s << QStringList{u"「提示間隔」には 1 から 32"_s} << false;
    QTest::newRow("an interval of letters") << u"3"_s << u"abc"_s << QStringList{u"「提示間隔」"_s} << false;
    QTest::newRow("an interval of 0 s") << u"3"_s << u"0"_s << QStringList{u"提示間隔が 0 秒では"_s} << false;
    QTest::newRow("an interval rounded") << u"3"_s << u"1.5"_s << QStringList{u"提示間隔は 2 秒"_s} << true;
    QTest::newRow("both unusable") << u"x"_s << u"y"_s << QStringList{u"「提示回数」"_s, u"「提示間隔」"_s} << false;
}

// What the entries are as typed is said beside them, before START, naming
// the entry; START does what it did.
void TestManualScreen::runLineTellsTheEntries()
{
    const QStringList said = FETCH(QStringList, said);
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    typeRun(form, FETCH(QString, count), FETCH(QString, interval));
    auto* line = child<QLabel>(form, ui::ManualNames::kMessage);
    QCOMPARE(line->isVisibleTo(form), !said.isEmpty());
    qsizetype from = 0;
    for (const QString& part : said) {
        // The search goes on from the last part found, so the parts must come in the order listed.
        // A missing part gives -1 and ends the test on the next line.
        from = testing::caption(line).indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(part + u" in "_s + testing::caption(line)));
    }
    // Clear of every other control, within the window.
    QVERIFY(form->rect().contains(line->geometry()));
    // Ring pictures and the NoRing label are left out; the other visible controls must not touch
    // the line, however long its text is.
    for (QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != line && other->isVisibleTo(form) && !qobject_cast<ui::RingPicture*>(other)
            && other->objectName() != u"NoRing"_s)
            QVERIFY2(!other->geometry().intersects(line->geometry()), qPrintable(other->objectName()));
    click(form, ui::ManualNames::kStart);
    QCOMPARE(form->timer()->isActive(), FETCH(bool, starts));
}

// While a run goes on the line says how far it is, and it says when it has
// ended, or was stopped.
void TestManualScreen::runLineTellsTheRun()
{
    testing::Harness h;
    ui::ManualScreen* form = openManual(h);
    typeRun(form, u"2"_s, u"1"_s);
    auto* line = child<QLabel>(form, ui::ManualNames::kMessage);
    click(form, ui::ManualNames::kStart);
    QCOMPARE(testing::caption(line), ui::sentences::runProgress(core::RunState::Running, 0, 2));
    h.clock.advance(1000);
    QCOMPARE(testing::caption(line), ui::sentences::runProgress(core::RunState::Running, 1, 2));
    h.clock.advance(1000);
    // With 2 of 2 shown the run still counts as running; it has ended only at the tick after the
    // last ring.
    QCOMPARE(testing::caption(line), ui::sentences::runProgress(core::RunState::Running, 2, 2));
    h.clock.advance(1000);
    QVERIFY(!form->timer()->isActive());
    QCOMPARE(testing::caption(line), ui::sentences::runProgress(core::RunState::Ended, 2, 2));
    QVERIFY(testing::caption(line).contains(u"2 回提示しました"_s));
    click(form, ui::ManualNames::kStart);
    h.clock.advance(1000);
    click(form, ui::ManualNames::kStop);
    QCOMPARE(testing::caption(line), ui::sentences::runProgress(core::RunState::Stopped, 1, 2));
    // The opening's beep, two rings of the run that ended and one of the run that was stopped.
    QCOMPARE(h.beeper.count, 1 + 3);
}

// A tiny measured square or a huge distance asks for a ring far larger than the window, the
// opposite for one far smaller than a pixel. 1e300 is a valid double but lies beyond the largest
// float, about 3.4e38, while the box is kept in single precision.
void TestManualScreen::extremeSettingsStayWithinTheWindow_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    QTest::newRow("たて 0.001") << u"300"_s << u"0.001"_s << u"61"_s;
    QTest::newRow("よこ 0.001") << u"300"_s << u"61"_s << u"0.001"_s;
    QTest::newRow("たて and よこ 0.001") << u"300"_s << u"0.001"_s << u"0.001"_s;
    QTest::newRow("distance 1000000") << u"1000000"_s << u"61"_s << u"61"_s;
    QTest::newRow("all at the large extreme") << u"1000000"_s << u"0.001"_s << u"0.001"_s;
    QTest::newRow("distance 0.001") << u"0.001"_s << u"61"_s << u"61"_s;
    QTest::newRow("たて and よこ 1000000") << u"300"_s << u"1000000"_s << u"1000000"_s;
    QTest::newRow("1e300: beyond single precision") << u"1e300"_s << u"61"_s << u"61"_s;
}

// Whatever positive numbers are typed, a picture holds at most what its window
// shows, and the pictures not shown hold nothing.
void TestManualScreen::extremeSettingsStayWithinTheWindow()
{
    testing::Harness h;
    h.app.start();
    ui::TopScreen* top = h.app.top();
    child<QLineEdit>(top, ui::TopNames::kDistance)->setText(FETCH(QString, distance));
    child<QLineEdit>(top, ui::TopNames::kHeight)->setText(FETCH(QString, height));
    child<QLineEdit>(top, ui::TopNames::kWidth)->setText(FETCH(QString, width));
    click(top, ui::TopNames::kToManual);
    ui::ManualScreen* form = h.app.manualScreen();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QSize window = form->size();
    for (int level = 1; level <= 11; ++level) {
        QCOMPARE(form->level(), level);
        // Without this the pictures might not have been painted yet, and the check that hidden
        // ones hold no image would prove little.
        QCoreApplication::processEvents(); // paints and prepares the next rings
        for (auto* picture : form->findChildren<ui::RingPicture*>()) {
            QVERIFY(form->rect().contains(picture->geometry()) || picture->geometry().isEmpty());
            if (!picture->isShown()) {
                QVERIFY2(!picture->holdsImage(), qPrintable(picture->objectName()));
                continue;
            }
            const QImage image = picture->rendered(picture->devicePixelRatioF());
            QVERIFY(image.width() <= window.width() && image.height() <= window.height());
        }
        // The last click finds level 11 and stays, so the loop makes ten steps and one
        // presentation at the end. The beeps below show that no extreme setting made a
        // presentation fail.
        click(form, ui::ManualNames::kSmaller);
    }
    QCOMPARE(h.beeper.count, 1 + 2 * 10 + 1); // the opening, two per step, and "V" at the end
}

void TestManualScreen::ringsPreparedAhead_data()
{
    QTest::addColumn<QString>("size"); // たて and よこ
    QTest::addColumn<int>("level");
    QTest::newRow("level 1") << u"61"_s << 1;
    QTest::newRow("level 6") << u"61"_s << 6;
    QTest::newRow("level 11") << u"61"_s << 11;
    // Rings that fill the window, 0.7 MB each.
    QTest::newRow("たて and よこ 0.001, level 1") << u"0.001"_s << 1;
    // The heaviest case: at level 6 there are 3 + 4 + 4 = 11 rings to draw ahead. An image of the
    // whole window is 1060 x 654 = 693 240 bytes at a byte a pixel, so they come to 7 625 640
    // bytes, within 8 MiB.
    QTest::newRow("たて and よこ 0.001, level 6") << u"0.001"_s << 6;
}

// After a presentation, every ring the next one can show is drawn ahead: the
// other three directions at the level, all four at each level a step reaches.
void TestManualScreen::ringsPreparedAhead()
{
    testing::Harness h;
    h.app.start();
    child<QLineEdit>(h.app.top(), ui::TopNames::kHeight)->setText(FETCH(QString, size));
    child<QLineEdit>(h.app.top(), ui::TopNames::kWidth)->setText(FETCH(QString, size));
    click(h.app.top(), ui::TopNames::kToManual);
    ui::ManualScreen* form = h.app.manualScreen();
    QVERIFY(form);
    const int level = FETCH(int, level);
    // The level stops at 11, so a row asking for more would never leave this loop.
    while (form->level() < level)
        click(form, ui::ManualNames::kSmaller);
    // Brings the drawing ahead to its end here, so the checks below do not depend on how far a
    // worker has come.
    form->stage().prepareNow();
    for (int next : {level - 1, level, level + 1}) {
        for (core::Gap gap : core::kGaps)
            if (next >= 1 && next <= 11 && !(next == level && gap == form->stage().shownGap()))
                QVERIFY2(form->stage().isPrepared(next, gap),
                         qPrintable(u"level %1 gap %2"_s.arg(next).arg(core::indexOf(gap))));
    }
}

// The class with Q_OBJECT is defined here and not in a header, so its moc output has to be
// included below, after the class is complete.
QTEST_MAIN(TestManualScreen)
#include "tst_manualscreen.moc"
