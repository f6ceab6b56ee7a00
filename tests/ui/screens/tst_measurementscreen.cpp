/*
 * Drives the measurement screen through mouse clicks and key presses and checks what appears,
 * beeps or prints. The tests build their own testing::Harness, whose clock, beeper, print sink and
 * dialogs let them move time by hand and count effects. An answer arms correctDelay() or
 * wrongDelay(), and nothing changes until the clock has advanced by kDelayMs; then either a new
 * ring appears with a beep, or the result replaces the answer buttons. Because the opening ring
 * beeps too, beep counts start at 1. Closing a screen finishes in the event loop, so tests that
 * leave one wait with QTRY_VERIFY before going on.
 */
#include "fetch.h"
#include "harness.h"
#include "ringfinder.h"
#include "ui/form/plaincontrols.h"
#include "ui/rings/ringpicture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <set>

using namespace Qt::StringLiterals;
using testing::answer;
using testing::child;
using testing::click;
using testing::idle;
using testing::kAnswerButtons;
using testing::openMeasurement;
using testing::resultShown;
using testing::text;

// The gap column of keysAnswer_data() carries this type. An empty optional stands for the "don't
// know" answer, which has no direction.
Q_DECLARE_METATYPE(std::optional<core::Gap>)

class TestMeasurementScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first test. It also pairs the slots below by name: a
    // slot ending in _data fills the table for the slot without that ending, so the two must be
    // renamed together.
    void initTestCase() { testing::initApplication(); }
    void opening();
    void answerButtons_data();
    void answerButtons();
    void quickClicks_data();
    void quickClicks();
    void closingDropsAnArmedAnswer();
    void measurementToResult();
    void evaluationAfterFinish();
    void distanceAsTyped();
    void nothingActsOnALeavingScreen_data();
    void nothingActsOnALeavingScreen();
    void keysAnswer_data();
    void keysAnswer();
    void keysIdleInResultAndOnRepeat();
    void focusedButtonsPress_data();
    void focusedButtonsPress();
    void resultSurvivesTheNextKey_data();
    void resultSurvivesTheNextKey();
    void remeasureByKeyKeepsFocusHarmless();
    void screenReaderNames();
};

void TestMeasurementScreen::opening()
{
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    // QVERIFY leaves the test function on failure, so a null form stops here instead of being
    // dereferenced below.
    QVERIFY(form);
    // The focus checks below depend on QApplication::focusWidget(), which is set only while one of
    // the application's windows is active.
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(form->windowTitle(), u"Form4"_s);
    QCOMPARE(form->size(), QSize(1038, 665));
    QCOMPARE(h.beeper.count, 1);
    QCOMPARE(form->level(), 1);
    // The gap is optional, so it is tested for presence before its value. The opening ring is
    // expected never to point up.
    QVERIFY(form->stage().shownGap() && form->stage().shownGap() != core::Gap::Up);
    QCOMPARE(QApplication::focusWidget(), child(form, ui::MeasurementNames::kPrint));
    QVERIFY(!child(form, ui::MeasurementNames::kRemeasure)->isVisible());
    for (const char* name : {ui::MeasurementNames::kResultWords0, ui::MeasurementNames::kLogMarResult,
                             ui::MeasurementNames::kDecimalResult, ui::ModeNames::kDistance})
        QVERIFY(!child(form, name)->isVisible());
    // The answer buttons: white faces with their ring centred at its own size.
    for (core::Gap gap : core::kGaps) {
        auto* button = child<ui::GraphicalButton>(form, testing::answerButton(gap));
        QVERIFY(button->isVisible());
        QCOMPARE(button->size(), QSize(49, 49));
        // The ring as painted: the 57-pixel picture centred on the button puts
        // its 44-pixel ring at (2, 2), with the gap of the button's direction.
        const QImage face = button->grab().toImage();
        const ringfinder::RingMeasure ring = ringfinder::measureRing(face, QRect(1, 1, 47, 47)); // inside the bevel
        QVERIFY(ring.found);
        QCOMPARE(ring.gap, gap);
        // The returned text is empty when the ring lies within the tolerance; otherwise it becomes
        // the failure message, so a miss says how far off the ring was.
        const QString off = ringfinder::ringOffBy(ring, QRectF(2, 2, 44, 44), 0.03);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        // The mask drops the alpha byte and leaves the colour to compare. The ring starts at 2 and
        // is 44 wide, so its middle is 2 + 22 = 24 in both directions.
        QCOMPARE(face.pixel(24, 24) & 0xFFFFFF, 0xFFFFFFu); // the hole
    }
    // Tab order among the shown controls.
    const char* order[] = {
        ui::MeasurementNames::kDontKnow,    ui::MeasurementNames::kAnswerLeft, ui::MeasurementNames::kAnswerDown,
        ui::MeasurementNames::kAnswerRight, ui::MeasurementNames::kAnswerUp,   ui::ModeNames::kEnd,
        ui::ModeNames::kBackToTop,          ui::ModeNames::kToOtherMode,       ui::MeasurementNames::kPrint};
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromUtf8(name));
    }
}

void TestMeasurementScreen::answerButtons_data()
{
    // The offset is relative because the opening direction is not fixed by the test; the button to
    // click is worked out at run time with core::turned(). Offset 2 is the opposite direction, so
    // a ring open to the left gets a click on the right button.
    QTest::addColumn<int>("offset"); // from the visible direction; -1: "？"
    QTest::addColumn<bool>("correct");
    QTest::newRow("the ring's own button") << 0 << true;
    QTest::newRow("next button") << 1 << false;
    QTest::newRow("opposite button") << 2 << false;
    QTest::newRow("previous button") << 3 << false;
    QTest::newRow("？") << -1 << false;
}

void TestMeasurementScreen::answerButtons()
{
    QFETCH(int, offset);
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    const core::Gap shown = testing::shownGap(form->stage());
    // The sign is tested first so that -1 selects the "？" button and never reaches core::turned().
    click(form, offset < 0 ? ui::MeasurementNames::kDontKnow : testing::answerButton(core::turned(shown, offset)));
    // Exactly which timer runs shows how the click was judged, before any effect is visible. "？"
    // is judged as a wrong answer.
    QVERIFY(FETCH(bool, correct) ? form->correctDelay()->isActive() : form->wrongDelay()->isActive());
    QCOMPARE(h.beeper.count, 1); // nothing happens before the delay
    QCOMPARE(form->stage().shownGap(), shown);
    // Stops one millisecond short and then takes the last step, so the test fails if the delay is
    // either shorter or longer than kDelayMs.
    h.clock.advance(ui::MeasurementScreen::kDelayMs - 1);
    QCOMPARE(h.beeper.count, 1);
    h.clock.advance(1);
    QCOMPARE(h.beeper.count, 2);
    QVERIFY(form->stage().shownGap() != shown);
    // Holds for both outcomes: one correct answer is not enough to go up a level, and one wrong
    // answer does not move it either.
    QCOMPARE(form->level(), 1);
}

void TestMeasurementScreen::quickClicks_data()
{
    // Correct and wrong answers have a delay each. A second click of the same kind while its delay
    // runs adds no evaluation, but a click of the other kind arms the other delay, and then both
    // are evaluated.
    QTest::addColumn<QString>("clicks"); // c correct, w wrong, within 100 ms
    QTest::addColumn<int>("evaluations");
    QTest::newRow("two correct count once") << u"cc"_s << 1;
    QTest::newRow("two wrong count once") << u"ww"_s << 1;
    QTest::newRow("correct then wrong count both") << u"cw"_s << 2;
}

void TestMeasurementScreen::quickClicks()
{
    QFETCH(QString, clicks);
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    // Read once before the clicks: the ring stays the same until a delay runs out, so both clicks
    // are judged against this direction.
    const core::Gap shown = testing::shownGap(form->stage());
    for (QChar c : clicks)
        click(form, testing::answerButton(c == u'c' ? shown : core::opposite(shown)));
    h.clock.advance(1000);
    QVERIFY(idle(form));
    // The 1 is the opening beep, and each evaluation adds a ring with its own. "cc" therefore
    // gives 1 + 1 = 2 and "cw" gives 1 + 2 = 3.
    QCOMPARE(h.beeper.count, 1 + FETCH(int, evaluations));
    // Had "cc" counted twice, the two correct answers would have raised the level to 2.
    QCOMPARE(form->level(), 1);
}

void TestMeasurementScreen::closingDropsAnArmedAnswer()
{
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    // This is the first correct answer and brings the beeps to 2. The click after it arms a second
    // one, which would add a beep and step the level if closing did not drop it.
    QVERIFY(answer(h, form, true));
    click(form, testing::answerButton(testing::shownGap(form->stage())));
    click(form, ui::ModeNames::kBackToTop);
    // The screen goes away in the event loop, not inside the click. From here until it is assigned
    // again, form points to a destroyed screen and must not be used.
    QTRY_VERIFY(!h.app.measurementScreen());
    h.clock.advance(1000);
    QCOMPARE(h.beeper.count, 2);
    form = openMeasurement(h);
    QCOMPARE(form->level(), 1);
    QVERIFY(answer(h, form, true));
    QCOMPARE(form->level(), 1); // a fresh count: one correct answer does not step
}

void TestMeasurementScreen::measurementToResult()
{
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    // Two correct answers make one step, so twelve of them lead from level 1 to 1 + 12 / 2 = 7.
    for (int i = 0; i < 12; ++i)
        QVERIFY(answer(h, form, true));
    QCOMPARE(form->level(), 7);
    // A single wrong answer keeps the measurement going; the second one below ends it.
    QVERIFY(answer(h, form, false));
    QVERIFY(!resultShown(form));
    // Taken before the finishing answer, to show later that the result brings no new ring and that
    // measuring again does.
    const core::Gap ring = testing::shownGap(form->stage());
    QVERIFY(answer(h, form, false));
    QVERIFY(resultShown(form));
    // Six levels were passed before the two wrong answers at level 7, which gives logMAR 0.5. The
    // decimal value follows from it: 10 to the power of -0.5 is 0.316, shown rounded as 0.32.
    QCOMPARE(text(form, ui::MeasurementNames::kLogMarResult), u"logMAR 0.5"_s);
    QCOMPARE(text(form, ui::MeasurementNames::kDecimalResult), u"（小数視力 0.32）"_s);
    // Nothing was typed on the top screen here, so this is the distance the screen carries by
    // default; distanceAsTyped() covers an entered one.
    QCOMPARE(text(form, ui::ModeNames::kDistance), u"300"_s);
    QCOMPARE(form->stage().shownGap(), ring); // the last ring stays beside the result

    // Text typed into the result changes only what it shows.
    QTest::keyClicks(child(form, ui::ModeNames::kDistance), u"0"_s);
    QCOMPARE(text(form, ui::ModeNames::kDistance), u"3000"_s);

    click(form, ui::MeasurementNames::kRemeasure); // re-measure
    QVERIFY(!child(form, ui::MeasurementNames::kRemeasure)->isVisible());
    for (const char* name :
         {ui::MeasurementNames::kResultWords0, ui::MeasurementNames::kResultWords1, ui::MeasurementNames::kResultWords2,
          ui::MeasurementNames::kResultWords3, ui::MeasurementNames::kLogMarResult,
          ui::MeasurementNames::kDecimalResult, ui::ModeNames::kDistance})
        QVERIFY(!child(form, name)->isVisible());
    for (const char* name : kAnswerButtons)
        QVERIFY(child(form, name)->isVisible());
    QCOMPARE(form->level(), 1);
    // A new measurement shows a direction other than the last one, so the restart can be seen even
    // though the level alone would not show it.
    QVERIFY(form->stage().shownGap() != ring);
    QCOMPARE(text(form, ui::MeasurementNames::kLogMarResult), u"logMAR 0.5"_s); // kept, unseen

    // Two wrong answers at once: the worst result overwrites it.
    QVERIFY(answer(h, form, false));
    QVERIFY(answer(h, form, false));
    // With no level passed there is no value to give, so the result says that it is beyond logMAR
    // 1.0, and the decimal line that it is below 0.1.
    QCOMPARE(text(form, ui::MeasurementNames::kLogMarResult), u"logMAR 1.0超"_s);
    QCOMPARE(text(form, ui::MeasurementNames::kDecimalResult), u"小数視力 0.1未満"_s);

    // Leaving with the result shown and coming back measures afresh.
    click(form, ui::ModeNames::kBackToTop);
    QTRY_VERIFY(!h.app.measurementScreen());
    form = openMeasurement(h);
    QVERIFY(!child(form, ui::MeasurementNames::kLogMarResult)->isVisible());
    QVERIFY(child(form, ui::MeasurementNames::kAnswerUp)->isVisible());
}

void TestMeasurementScreen::evaluationAfterFinish()
{
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    // Puts the screen one wrong answer away from finishing. The opening and this answer make two
    // beeps.
    QVERIFY(answer(h, form, false));
    const core::Gap shown = testing::shownGap(form->stage());
    // Both delays are armed at the same clock time, this one first. The advance below therefore
    // runs the finish and then the correct answer within one step.
    click(form, testing::answerButton(core::turned(shown, 1))); // wrong: finishes
    click(form, testing::answerButton(shown));                  // correct: evaluated after the finish
    h.clock.advance(ui::MeasurementScreen::kDelayMs);
    QVERIFY(idle(form));
    QVERIFY(resultShown(form));
    QCOMPARE(text(form, ui::MeasurementNames::kLogMarResult), u"logMAR 1.0超"_s);
    // The finishing answer itself is silent because it brings the result and no new ring.
    QCOMPARE(h.beeper.count, 3); // opening, the first wrong answer, and the late correct one
    QVERIFY(form->stage().shownGap() != shown);
    // The late answer must not leave anything behind: measuring again starts at level 1 with the
    // answer buttons back.
    click(form, ui::MeasurementNames::kRemeasure);
    QVERIFY(child(form, ui::MeasurementNames::kAnswerUp)->isVisible());
    QCOMPARE(form->level(), 1);
}

void TestMeasurementScreen::distanceAsTyped()
{
    testing::Harness h;
    h.app.start();
    // The digits are full-width on purpose. The result has to repeat the text exactly as entered,
    // not a number parsed from it and written back as 350. The entry must be made before the click
    // that opens the measurement.
    child<QLineEdit>(h.app.top(), ui::TopNames::kDistance)->setText(u"３５０"_s);
    click(h.app.top(), ui::TopNames::kToMeasurement);
    ui::MeasurementScreen* form = h.app.measurementScreen();
    QVERIFY(answer(h, form, false));
    QVERIFY(answer(h, form, false));
    QCOMPARE(text(form, ui::ModeNames::kDistance), u"３５０"_s);
}

void TestMeasurementScreen::nothingActsOnALeavingScreen_data()
{
    QTest::addColumn<QString>("first");  // the click that starts the leaving
    QTest::addColumn<QString>("opened"); // the mode screen open afterwards
    QTest::addColumn<int>("switches");   // switchRequested signals
    QTest::addColumn<int>("ends");       // endRequested signals
    // The expected signal counts come from the first click alone. In the "switch" row the later
    // click on the same button must not raise switches to 2, and in the "back" row the later
    // clicks on switch and end must not raise anything above 0.
    QTest::newRow("switch") << QString::fromUtf8(ui::ModeNames::kToOtherMode) << u"Form2"_s << 1 << 0;
    QTest::newRow("back") << QString::fromUtf8(ui::ModeNames::kBackToTop) << QString() << 0 << 0;
    QTest::newRow("end") << QString::fromUtf8(ui::ModeNames::kEnd) << QString() << 0 << 1;
    QTest::newRow("close box") << QString() << QString() << 0 << 0;
}

void TestMeasurementScreen::nothingActsOnALeavingScreen()
{
    QFETCH(QString, first);
    QFETCH(QString, opened);
    testing::Harness h;
    h.sink.present = false; // a print would ask about a PDF
    ui::MeasurementScreen* form = openMeasurement(h);
    // Turns null by itself when the screen is destroyed, which is how the test sees the end of the
    // leaving. The plain form pointer must not be used after that point.
    const QPointer<ui::MeasurementScreen> guard(form);
    QSignalSpy switches(form, &ui::ModeScreen::switchRequested);
    QSignalSpy ends(form, &ui::ModeScreen::endRequested);
    // Everything below reaches the screen before the event loop runs again,
    // as clicks and keys queued behind the first click do.
    if (first.isEmpty())
        form->close();
    else
        click(form, first.toUtf8().constData());
    QVERIFY(form->leaving());
    // Covers printing, switching, ending and answering. The answer button is the correct one for
    // the ring still on show, so a live screen would have armed a delay.
    for (const char* name : {ui::MeasurementNames::kPrint, ui::ModeNames::kToOtherMode, ui::ModeNames::kEnd,
                             testing::answerButton(testing::shownGap(form->stage()))})
        click(form, name);
    QTest::keyClick(form, Qt::Key_Up);
    QTest::keyClick(form, Qt::Key_Space);
    QVERIFY(idle(form));
    QCOMPARE(switches.size(), FETCH(int, switches));
    QCOMPARE(ends.size(), FETCH(int, ends));
    QTRY_VERIFY(!guard);
    // With no printer present, a print that got through would show up as a question in the
    // dialogs; the page count covers the other way.
    QVERIFY(h.dialogs.asked.isEmpty());
    QCOMPARE(h.sink.pages, 0);
    ui::ModeScreen* now = h.app.modeScreen();
    QCOMPARE(now ? now->windowTitle() : QString(), opened);
    // The switch opens Form2, whose first ring beeps as well, giving 2. In the other rows the beep
    // of this screen's own opening is the only one.
    QCOMPARE(h.beeper.count, opened.isEmpty() ? 1 : 2); // no ring but the openings'
}

void TestMeasurementScreen::keysAnswer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<std::optional<core::Gap>>("gap"); // none: don't know
    QTest::newRow("↑") << int(Qt::Key_Up) << false << std::optional(core::Gap::Up);
    QTest::newRow("→") << int(Qt::Key_Right) << false << std::optional(core::Gap::Right);
    QTest::newRow("↓") << int(Qt::Key_Down) << false << std::optional(core::Gap::Down);
    QTest::newRow("←") << int(Qt::Key_Left) << false << std::optional(core::Gap::Left);
    QTest::newRow("keypad 8") << int(Qt::Key_8) << true << std::optional(core::Gap::Up);
    QTest::newRow("keypad 6") << int(Qt::Key_6) << true << std::optional(core::Gap::Right);
    QTest::newRow("keypad 2") << int(Qt::Key_2) << true << std::optional(core::Gap::Down);
    QTest::newRow("keypad 4") << int(Qt::Key_4) << true << std::optional(core::Gap::Left);
    QTest::newRow("?") << int(Qt::Key_Question) << false << std::optional<core::Gap>();
    QTest::newRow("keypad 5") << int(Qt::Key_5) << true << std::optional<core::Gap>();
    QTest::newRow("keypad 0") << int(Qt::Key_0) << true << std::optional<core::Gap>();
}

// Each key against the ring on the screen, whichever control has the focus.
void TestMeasurementScreen::keysAnswer()
{
    const auto key = Qt::Key(FETCH(int, key));
    const Qt::KeyboardModifiers modifiers = FETCH(bool, keypad) ? Qt::KeypadModifier : Qt::NoModifier;
    const std::optional<core::Gap> gap = FETCH(std::optional<core::Gap>, gap);
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Until the key has met the ring it names and rings it does not.
    std::set<core::Gap> seen;
    // A direction key needs a round in which it is right and one in which it is wrong. A "don't
    // know" key is never right, so two different rings are enough for it.
    const auto metBoth = [&] { return !gap ? seen.size() >= 2 : seen.contains(*gap) && seen.size() >= 2; };
    // The limit of 60 rounds keeps the loop finite if the wanted ring never comes up; the check
    // after the loop then fails.
    for (int round = 0; round < 60 && !metBoth(); ++round) {
        // Alternates between an answer button and the print button, because an arrow or digit must
        // answer by its own direction whatever has the focus.
        QWidget* focus = child(form, round % 2 ? ui::MeasurementNames::kPrint : ui::MeasurementNames::kAnswerRight);
        focus->setFocus();
        const core::Gap shown = testing::shownGap(form->stage());
        seen.insert(shown);
        const int beeps = h.beeper.count;
        QTest::keyClick(focus, key, modifiers);
        // An empty optional never equals a direction, so the "don't know" keys always expect the
        // wrong delay.
        const bool correct = gap == shown;
        QCOMPARE(form->correctDelay()->isActive(), correct);
        QCOMPARE(form->wrongDelay()->isActive(), !correct);
        h.clock.advance(ui::MeasurementScreen::kDelayMs);
        QVERIFY(idle(form));
        // Two wrong rounds can finish the measurement and hide the answer buttons. Starting again
        // brings them back for the next round's focus, and its new ring supplies the beep checked
        // below.
        if (child(form, ui::MeasurementNames::kRemeasure)->isVisible())
            click(form, ui::MeasurementNames::kRemeasure);
        QVERIFY(h.beeper.count > beeps);
    }
    QVERIFY2(metBoth(), "the key met the ring it names and another");
}

void TestMeasurementScreen::keysIdleInResultAndOnRepeat()
{
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    QVERIFY(QTest::qWaitForWindowActive(form));
    // A held key: only its first press answers.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    QVERIFY(idle(form));

    QVERIFY(answer(h, form, false));
    QVERIFY(answer(h, form, false));
    QVERIFY(resultShown(form));
    const int beeps = h.beeper.count;
    QWidget* print = child(form, ui::MeasurementNames::kPrint);
    print->setFocus();
    // These keys are sent to a button of the result itself. Up and "?" would answer during a
    // measurement, but now no ring is waiting for an answer.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Space, Qt::Key_Question})
        QTest::keyClick(print, key);
    QVERIFY(idle(form));
    // Typing into the distance of the result stays typing.
    auto* box = child<QLineEdit>(form, ui::ModeNames::kDistance);
    box->setFocus();
    // Moves the cursor behind the existing 300 without selecting it, so the typed text is
    // appended.
    box->end(false);
    // Space and "?" are chosen because elsewhere on the screen they press a button or answer
    // "don't know"; here both must arrive as text.
    QTest::keyClicks(box, u" ?5"_s);
    QCOMPARE(box->text(), u"300 ?5"_s);
    h.clock.advance(1000);
    QCOMPARE(h.beeper.count, beeps);
    QVERIFY(resultShown(form));
}

void TestMeasurementScreen::focusedButtonsPress_data()
{
    QTest::addColumn<QString>("button"); // on Form4 ("answer": the shown ring's own); "Form1:" marks the top screen
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Space on ｐｒｉｎｔ") << QString::fromUtf8(ui::MeasurementNames::kPrint) << int(Qt::Key_Space)
                                         << false << u"printed"_s;
    QTest::newRow("Return on ｐｒｉｎｔ")
        << QString::fromUtf8(ui::MeasurementNames::kPrint) << int(Qt::Key_Return) << false << u"printed"_s;
    QTest::newRow("keypad Enter on ？") << QString::fromUtf8(ui::MeasurementNames::kDontKnow) << int(Qt::Key_Enter)
                                        << true << u"don't know"_s;
    QTest::newRow("Space on the ring's answer button") << u"answer"_s << int(Qt::Key_Space) << false << u"answered"_s;
    QTest::newRow("Space on トップ画面へ")
        << QString::fromUtf8(ui::ModeNames::kBackToTop) << int(Qt::Key_Space) << false << u"closed"_s;
    QTest::newRow("Return on Ⅰ マニュアルモードへ")
        << QString::fromUtf8(ui::ModeNames::kToOtherMode) << int(Qt::Key_Return) << false << u"Form2"_s;
    QTest::newRow("Return on ＥＮＤ") << QString::fromUtf8(ui::ModeNames::kEnd) << int(Qt::Key_Return) << false
                                      << u"ended"_s;
    QTest::newRow("Return on Form1's ＥＮＤ") << u"Form1:Command3"_s << int(Qt::Key_Return) << false << u"ended"_s;
    QTest::newRow("Space on Form1's Ⅱ") << u"Form1:Command2"_s << int(Qt::Key_Space) << false << u"Form4"_s;
}

// Space, Return and the keypad's Enter press the button that has the focus.
void TestMeasurementScreen::focusedButtonsPress()
{
    QString button = FETCH(QString, button);
    const QString effect = FETCH(QString, effect);
    testing::Harness h;
    QTemporaryDir dir;
    // Printing is directed into a temporary folder that is deleted with dir at the end of the
    // test.
    h.sink.path = dir.filePath(u"page.pdf"_s);
    h.app.start();
    QWidget* screen = h.app.top();
    // The prefix tells which window holds the button. Without it the measurement screen has to be
    // opened first; with it the top screen stays the target. The prefix is removed below to leave
    // the plain object name.
    if (!button.startsWith(u"Form1:"_s)) {
        click(h.app.top(), ui::TopNames::kToMeasurement);
        screen = h.app.measurementScreen();
    }
    button.remove(u"Form1:"_s);
    QVERIFY(QTest::qWaitForWindowActive(screen));
    // The matching button depends on the ring shown, so the placeholder is resolved only now that
    // the screen is open.
    if (button == u"answer")
        button = QString::fromUtf8(testing::answerButton(testing::shownGap(h.app.measurementScreen()->stage())));
    auto* target = child(screen, button.toUtf8().constData());
    target->setFocus();
    const Qt::KeyboardModifiers modifiers = FETCH(bool, keypad) ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, Qt::Key(FETCH(int, key)), modifiers);
    // Lets posted events run before the effects are checked. The clock is not advanced, so an
    // armed answer stays armed and can be seen on its timer.
    QCoreApplication::processEvents();
    if (effect == u"printed")
        QCOMPARE(h.sink.pages, 1);
    else if (effect == u"don't know")
        QVERIFY(h.app.measurementScreen()->wrongDelay()->isActive()
                && !h.app.measurementScreen()->correctDelay()->isActive());
    else if (effect == u"answered")
        QVERIFY(h.app.measurementScreen()->correctDelay()->isActive()
                && !h.app.measurementScreen()->wrongDelay()->isActive());
    else if (effect == u"closed" || effect == u"ended")
        QTRY_VERIFY(!h.app.modeScreen());
    else
        QTRY_COMPARE(h.app.modeScreen() ? h.app.modeScreen()->windowTitle() : QString(), effect);
    // The missing mode screen alone does not prove an end: after "closed" it is gone too, and for
    // the button on Form1 there never was one. Only the hidden top screen tells the difference.
    if (effect == u"ended")
        QVERIFY(!h.app.top()->isVisible());
    if (effect != u"printed")
        QCOMPARE(h.sink.pages, 0);
}

void TestMeasurementScreen::resultSurvivesTheNextKey_data()
{
    QTest::addColumn<QString>("by"); // how the two wrong answers were given
    QTest::addColumn<int>("key");    // what follows the result
    QTest::addColumn<bool>("keypad");
    // The ways of answering differ in where they leave the focus, so each is combined with the
    // three keys that press a focused button.
    for (const char* by : {"mouse", "arrow keys", "keypad"}) {
        QTest::addRow("%s, Space", by) << QString::fromUtf8(by) << int(Qt::Key_Space) << false;
        QTest::addRow("%s, Return", by) << QString::fromUtf8(by) << int(Qt::Key_Return) << false;
        QTest::addRow("%s, keypad Enter", by) << QString::fromUtf8(by) << int(Qt::Key_Enter) << true;
    }
}

// The focus was on a control the result hides; the key after it neither ends
// the program, nor switches screens, nor clears the result.
void TestMeasurementScreen::resultSurvivesTheNextKey()
{
    const QString by = FETCH(QString, by);
    testing::Harness h;
    QTemporaryDir dir;
    h.sink.path = dir.filePath(u"page.pdf"_s);
    ui::MeasurementScreen* form = openMeasurement(h);
    QVERIFY(QTest::qWaitForWindowActive(form));
    for (int i = 0; i < 2; ++i) {
        const core::Gap shown = testing::shownGap(form->stage());
        // The opposite direction is wrong for every ring, so two rounds finish the measurement at
        // level 1.
        const core::Gap wrong = core::opposite(shown);
        if (by == u"mouse") {
            click(form, testing::answerButton(wrong)); // the clicked button takes the focus
        } else if (by == u"arrow keys") {
            child(form, ui::MeasurementNames::kDontKnow)->setFocus(); // "？", as Tab leaves it
            // core::indexOf() picks the key, so the array must follow its order: up, right, down,
            // left. A ring open to the left makes the right gap the wrong one, which selects
            // Qt::Key_Right. The digits in the keypad branch keep the same order.
            QTest::keyClick(QApplication::focusWidget(),
                            std::array{Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}[core::indexOf(wrong)]);
        } else {
            // The focus is put on the correct button while the key names the opposite one. If the
            // key pressed the focused button, the answer would count as correct and no result
            // would follow.
            child(form, testing::answerButton(shown))->setFocus();
            QTest::keyClick(QApplication::focusWidget(),
                            std::array{Qt::Key_8, Qt::Key_6, Qt::Key_2, Qt::Key_4}[core::indexOf(wrong)],
                            Qt::KeypadModifier);
        }
        // Confirms the starting point of the test: without the focus on a button that is about to
        // disappear, the checks after the loop would show nothing.
        QVERIFY2(QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()).contains(u"Button"_s),
                 "the focus is on an answer button, which the result hides");
        h.clock.advance(ui::MeasurementScreen::kDelayMs);
        QVERIFY(idle(form));
    }
    QVERIFY(resultShown(form));
    // Qt hands the focus of a hidden widget on along the tab order, and opening() shows ＥＮＤ right
    // behind the answer buttons. Moving it to the print button makes the following key print at
    // worst.
    QCOMPARE(QApplication::focusWidget(), child(form, ui::MeasurementNames::kPrint));
    const int beeps = h.beeper.count;

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(FETCH(int, key)),
                    FETCH(bool, keypad) ? Qt::KeypadModifier : Qt::NoModifier);
    // Gives an answer wrongly armed by the key time to run out, so that it would show in the beep
    // count below.
    h.clock.advance(1000);
    QCoreApplication::processEvents();
    QCOMPARE(h.app.modeScreen(), form); // not ended, not switched
    QVERIFY(!form->leaving());
    QVERIFY(h.app.top()->isVisible());
    QVERIFY(resultShown(form));
    QCOMPARE(text(form, ui::MeasurementNames::kLogMarResult), u"logMAR 1.0超"_s);
    QCOMPARE(h.beeper.count, beeps); // no new ring, no new measurement
    QCOMPARE(h.sink.pages, 1);       // the key printed the result
}

// "再測定" pressed from the keyboard hides itself: the focus goes to ｐｒｉｎｔ,
// not along the tab order to a button that leaves.
void TestMeasurementScreen::remeasureByKeyKeepsFocusHarmless()
{
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QVERIFY(answer(h, form, false));
    QVERIFY(answer(h, form, false));
    child(form, ui::MeasurementNames::kRemeasure)->setFocus();
    QTest::keyClick(child(form, ui::MeasurementNames::kRemeasure), Qt::Key_Space);
    QVERIFY(!resultShown(form));
    // The pressed button has hidden itself, so this checks where the focus was sent, as in
    // resultSurvivesTheNextKey().
    QCOMPARE(QApplication::focusWidget(), child(form, ui::MeasurementNames::kPrint));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the tab order still reaches every button
    QCOMPARE(QApplication::focusWidget(), child(form, ui::MeasurementNames::kDontKnow));
}

// Screen readers say what each entry is, by the label beside it, and read the
// result as one sentence.
void TestMeasurementScreen::screenReaderNames()
{
    testing::Harness h;
    h.app.start();
    ui::MeasurementScreen* form = openMeasurement(h);
    QVERIFY(answer(h, form, false));
    QVERIFY(answer(h, form, false));
    // Asks Qt for the same name a screen reader would receive. Qt keeps and owns the interface
    // object, so nothing is freed here.
    const auto nameOf = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    QCOMPARE(nameOf(child(form, ui::ModeNames::kDistance)), u"測定距離"_s);
    // The first label speaks for the whole result, including the distance and both values that sit
    // in other controls. The decimal part is read without a bracket here.
    QCOMPARE(nameOf(child(form, ui::MeasurementNames::kResultWords0)),
             u"あなたの視力は 測定距離 300 ｃｍ で logMAR 1.0超 です 小数視力 0.1未満"_s);
    QCOMPARE(nameOf(child(h.app.top(), ui::TopNames::kDistance)), u"① ＴＶ画面までの距離の入力"_s);
    QCOMPARE(nameOf(child(h.app.top(), ui::TopNames::kHeight)), u"たて"_s);
    QCOMPARE(nameOf(child(h.app.top(), ui::TopNames::kWidth)), u"よこ"_s);
    // The sentence has to be put together from the current text of the box. One stored when the
    // result appeared would still say 300.
    child<QLineEdit>(form, ui::ModeNames::kDistance)->setText(u"250"_s); // typed into the result: read as shown
    QVERIFY(nameOf(child(form, ui::MeasurementNames::kResultWords0)).contains(u"測定距離 250 ｃｍ"_s));
}

// Supplies main(), creates the application object and runs the slots. The Q_OBJECT class is
// defined in a source file, so its generated moc code has to be included after it, or the program
// does not link.
QTEST_MAIN(TestMeasurementScreen)
#include "tst_measurementscreen.moc"
