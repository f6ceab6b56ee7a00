#include "core/manualsession.h"
#include "core/measurement.h"
#include "fetch.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using core::AfterAnswer;

class TestSessions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sequences_data();
    void sequences();
    void measuringAgain();
    void manualSteps_data();
    void manualSteps();
    void continuousRun_data();
    void continuousRun();
    void gapsNeverRepeat();
};

// Answer sequences ('c' correct, 'w' wrong) from a fresh start.
void TestSessions::sequences_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("finishedAfter"); // 0: not finished
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("logmar");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("two wrong at the start") << u"ww"_s << 2 << 1 << u"logMAR 1.0超"_s << u"小数視力 0.1未満"_s;
    // Eight correct answers climb four levels, from 1 to 5. The ninth counts one correct, the
    // first wrong answer clears it, and the second wrong one finishes at answer 11 with the texts
    // of level 4.
    QTest::newRow("correct, wrong, wrong at level 5")
        << u"cccccccc"_s + u"cww"_s << 11 << 5 << u"logMAR 0.7"_s << u"（小数視力 0.20）"_s;
    // Twenty correct answers climb the ten levels to 11. Two more cannot climb further, so they
    // finish with the best texts.
    QTest::newRow("all correct") << QString(22, u'c') << 22 << 11 << u"logMAR 0.0以下"_s << u"小数視力 1.0以上"_s;
    QTest::newRow("two wrong at level 11")
        << QString(20, u'c') + u"ww"_s << 22 << 11 << u"logMAR 0.1"_s << u"（小数視力 0.79）"_s;
    // Each answer clears the other counter, so neither reaches 2: the level stays at 1 and no
    // result appears.
    QTest::newRow("alternating never finishes") << u"cwcwcwcwcwcwcwcwcwcw"_s << 0 << 1 << QString() << QString();
    QTest::newRow("alternating at level 4") << u"cccccc"_s + u"wcwcwcwcwc"_s << 0 << 4 << QString() << QString();
    // The first correct answer at level 11 only counts; it takes the 22nd to finish.
    QTest::newRow("21st answer presents level 11 again") << QString(21, u'c') << 0 << 11 << QString() << QString();
    const char* logmars[] = {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2"};
    const char* decimals[] = {"0.10", "0.13", "0.16", "0.20", "0.25", "0.32", "0.40", "0.50", "0.63"};
    // Reaching a level takes 2 * (level - 1) correct answers, and the two wrong ones bring the
    // total to 2 * level. Level 3 is "ccccww", finishes after 6 and reads index 1, "0.9" and
    // "0.13", the texts of level 2. The arrays therefore start with level 1 and need nine entries.
    for (int level = 2; level <= 10; ++level)
        QTest::addRow("stop at level %d", level) << QString(2 * (level - 1), u'c') + u"ww"_s << 2 * level << level
                                                 << u"logMAR "_s + QString::fromUtf8(logmars[level - 2])
                                                 << u"（小数視力 "_s + QString::fromUtf8(decimals[level - 2]) + u"）"_s;
}

void TestSessions::sequences()
{
    QFETCH(QString, answers);
    QFETCH(int, finishedAfter);
    core::Measurement state;
    state.begin();
    int finished = 0;
    AfterAnswer last = AfterAnswer::SameLevel;
    for (int i = 0; i < answers.size(); ++i) {
        QVERIFY2(!finished, "an answer after the finish");
        const int before = state.level();
        last = state.answer(answers[i] == u'c');
        QVERIFY(state.level() == before || (state.level() == before + 1 && last == AfterAnswer::NextLevel));
        QVERIFY(state.correctInARow() == 0 || state.wrongInARow() == 0);
        QCOMPARE(state.result().has_value(), last == AfterAnswer::Finish);
        if (last == AfterAnswer::Finish)
            finished = i + 1;
    }
    QCOMPARE(finished, finishedAfter);
    QCOMPARE(state.level(), FETCH(int, level));
    if (finished) {
        QCOMPARE(state.result()->logmar, FETCH(QString, logmar));
        QCOMPARE(state.result()->decimal, FETCH(QString, decimal));
        QVERIFY(state.correctInARow() == 2 || state.wrongInARow() == 2); // the counter that finished stays at 2
    }
}

// "再測定", or the screen opened again: from level 1 with nothing counted,
// the result gone, and the gap shown kept so that the next ring's differs.
void TestSessions::measuringAgain()
{
    core::Measurement state;
    core::RandomDirections directions(7);
    const core::Gap shown = state.lastGap().next(directions);
    for (int i = 0; i < 9; ++i)
        state.answer(true);
    state.answer(false);
    QCOMPARE(state.answer(false), AfterAnswer::Finish);
    QCOMPARE(state.level(), 5);
    state.begin();
    QCOMPARE(state.level(), 1);
    QCOMPARE(state.correctInARow(), 0);
    QCOMPARE(state.wrongInARow(), 0);
    QVERIFY(!state.result());
    QCOMPARE(state.lastGap().gap(), shown);
    QCOMPARE(state.answer(true), AfterAnswer::SameLevel); // a fresh count: one correct answer does not step
}

// Steps from level 1 ('v' smaller, '^' bigger): the level after each, and
// whether it moved; the ends hold.
void TestSessions::manualSteps_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("moved"); // '1' moved, '0' held
    QTest::addColumn<int>("level");
    QTest::newRow("bigger at level 1 holds") << u"^"_s << u"0"_s << 1;
    QTest::newRow("down and up") << u"vv^"_s << u"111"_s << 2;
    // Ten steps lead from level 1 to level 11, so the eleventh is the one held.
    QTest::newRow("smaller at level 11 holds") << QString(10, u'v') + u"v"_s << QString(10, u'1') + u"0"_s << 11;
    // Of twelve steps down ten move and two hold at level 11; of eleven steps up ten move and the
    // last holds at level 1. Held steps are not saved up, or the way back would take longer.
    QTest::newRow("to the end and back") << QString(12, u'v') + QString(11, u'^')
                                         << QString(10, u'1') + u"00"_s + QString(10, u'1') + u"0"_s << 1;
}

void TestSessions::manualSteps()
{
    const QString steps = FETCH(QString, steps), moved = FETCH(QString, moved);
    core::ManualSession session;
    session.begin();
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(session.step(steps[i] == u'v' ? core::Step::Smaller : core::Step::Bigger), moved[i] == u'1');
    QCOMPARE(session.level(), FETCH(int, level));
}

// The continuous run as typed: how many ticks present a ring, and whether it starts at all.
void TestSessions::continuousRun_data()
{
    QTest::addColumn<QStringList>("counts"); // typed into the count box, in turn
    QTest::addColumn<QString>("interval");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("presented"); // by ticking the session (a refused START starts no timer)
    QTest::addColumn<int>("intervalSeconds");
    QTest::newRow("10 at 1 s") << QStringList{u"10"_s} << u"1"_s << true << 10 << 1;
    QTest::newRow("a slip keeps the last count") << QStringList{u"5"_s, u"5x"_s} << u"2"_s << true << 5 << 2;
    QTest::newRow("emptied keeps the last count") << QStringList{u"3"_s, QString()} << u"32"_s << true << 3 << 32;
    QTest::newRow("no count: nothing to present") << QStringList{} << u"1"_s << true << 0 << 1;
    QTest::newRow("negative count presents nothing") << QStringList{u"-4"_s} << u"1"_s << true << 0 << 1;
    // The refused interval leaves intervalSeconds at 0 but does not touch the typed count, so
    // ticking the session still presents ten.
    QTest::newRow("interval 0 refused") << QStringList{u"10"_s} << u"0"_s << false << 10 << 0;
    QTest::newRow("interval 33 refused") << QStringList{u"10"_s} << u"33"_s << false << 10 << 0;
    QTest::newRow("interval not a number") << QStringList{u"10"_s} << u"1秒"_s << false << 10 << 0;
    // 40000 is above 32767, the largest signed 16-bit value, and ends like no count at all: the
    // run starts and presents nothing.
    QTest::newRow("count beyond 16 bits") << QStringList{u"40000"_s} << u"1"_s << true << 0 << 1;
}

void TestSessions::continuousRun()
{
    core::ManualSession session;
    session.begin();
    for (const QString& count : FETCH(QStringList, counts))
        session.typePresentations(count);
    QCOMPARE(session.startRun(FETCH(QString, interval)), FETCH(bool, starts));
    QCOMPARE(session.intervalSeconds(), FETCH(int, intervalSeconds));
    int presented = 0;
    // The limit ends the loop if tick never turns false, so that an endless run shows as a wrong
    // number instead of a hanging test.
    while (session.tick() && presented < 100000)
        ++presented;
    QCOMPARE(presented, FETCH(int, presented));
    QVERIFY(!session.tick());          // over: ticks present nothing more
    QVERIFY(session.startRun(u"1"_s)); // a second run counts from zero again
    QCOMPARE(session.presented(), 0);
}

// Each ring's gap differs from the one before, from an opening whose first ring is never up.
void TestSessions::gapsNeverRepeat()
{
    core::ManualSession session;
    core::RandomDirections directions(20261214);
    for (int opening = 0; opening < 50; ++opening) {
        session.begin();
        QCOMPARE(session.lastGap().gap(), std::nullopt); // none drawn yet
        core::Gap before = core::Gap::Up;                // so that the first is not up
        for (int i = 0; i < 20; ++i) {
            const core::Gap next = session.lastGap().next(directions);
            QVERIFY(next != before);
            QCOMPARE(session.lastGap().gap(), next);
            before = next;
        }
    }
}

QTEST_GUILESS_MAIN(TestSessions)
#include "tst_sessions.moc"
