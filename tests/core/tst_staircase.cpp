/*
 * Runs the staircase rules on a bare Staircase value, which correctAnswer and wrongAnswer change
 * in place while returning the outcome. Two correct answers in a row lead to the next level, or
 * finish at level 11; two wrong in a row finish at any level. Each row is one string of answers,
 * checked after every letter and again at its end.
 */
#include "core/staircase.h"
#include "fetch.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using core::Outcome;

class TestStaircase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sequences_data();
    void sequences();
};

// Answer sequences ('c' correct, 'w' wrong) from a fresh start.
void TestStaircase::sequences_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("finishedAfter"); // 0: not finished
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("logmar");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("two wrong at the start") << u"ww"_s << 2 << 1 << u"logMAR 1.0超"_s << u"小数視力 0.1未満"_s;
    // After eight correct answers the level is 5. The single correct one that follows must not
    // soften the two wrong ones: they finish the run at answer 11, with the texts of level 4.
    QTest::newRow("correct, wrong, wrong at level 5")
        << u"cccccccc"_s + u"cww"_s << 11 << 5 << u"logMAR 0.7"_s << u"（小数視力 0.20）"_s;
    QTest::newRow("all correct") << QString(22, u'c') << 22 << 11 << u"logMAR 0.0以下"_s << u"小数視力 1.0以上"_s;
    QTest::newRow("two wrong at level 11")
        << QString(20, u'c') + u"ww"_s << 22 << 11 << u"logMAR 0.1"_s << u"（小数視力 0.79）"_s;
    // No two equal answers follow each other, so no counter gets to 2 and twenty answers change
    // nothing.
    QTest::newRow("alternating never finishes") << u"cwcwcwcwcwcwcwcwcwcw"_s << 0 << 1 << QString() << QString();
    QTest::newRow("alternating at level 4") << u"cccccc"_s + u"wcwcwcwcwc"_s << 0 << 4 << QString() << QString();
    QTest::newRow("21st answer presents level 11 again") << QString(21, u'c') << 0 << 11 << QString() << QString();
    const char* logmars[] = {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2"};
    const char* decimals[] = {"0.10", "0.13", "0.16", "0.20", "0.25", "0.32", "0.40", "0.50", "0.63"};
    // Level 1 has open bounds for texts and level 11 a row of its own. For level 10 the row is 18
    // correct and two wrong answers, finishes after 20 and reads index 8, "0.2" and "0.63".
    for (int level = 2; level <= 10; ++level)
        QTest::addRow("stop at level %d", level)
            << QString(2 * (level - 1), u'c') + u"ww"_s << 2 * level << level
            << u"logMAR "_s + QString::fromUtf8(logmars[level - 2])
            << u"（小数視力 "_s + QString::fromUtf8(decimals[level - 2]) + u"）"_s;
}

void TestStaircase::sequences()
{
    QFETCH(QString, answers);
    QFETCH(int, finishedAfter);
    core::Staircase state;
    int finished = 0;
    Outcome last{Outcome::SameLevel, {}};
    for (int i = 0; i < answers.size(); ++i) {
        QVERIFY2(!finished, "an answer after the finish");
        const int before = state.level;
        last = answers[i] == u'c' ? core::correctAnswer(state) : core::wrongAnswer(state);
        QVERIFY(state.level == before || (state.level == before + 1 && last.kind == Outcome::NextLevel));
        // An answer of one kind has to clear the count of the other, or "cwc" would pass a level.
        QVERIFY(state.correctInARow == 0 || state.wrongInARow == 0);
        if (last.kind == Outcome::Finish)
            finished = i + 1;
    }
    QCOMPARE(finished, finishedAfter);
    // The cast gives QCOMPARE two operands of type int, which it needs to be alike.
    QCOMPARE(int(state.level), FETCH(int, level));
    if (finished) {
        QCOMPARE(last.texts.logmar, FETCH(QString, logmar));
        QCOMPARE(last.texts.decimal, FETCH(QString, decimal));
        QVERIFY(state.correctInARow == 2 || state.wrongInARow == 2); // the counter that finished stays at 2
    }
}

QTEST_GUILESS_MAIN(TestStaircase)
#include "tst_staircase.moc"
