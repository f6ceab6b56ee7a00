/*
 * Checks the eleven-level acuity scale: the texts and rounded value of each level, the texts
 * reported when a measurement stops at a level, and those for passing the whole scale. Expected
 * strings are built from the two tables here, so they do not depend on the functions under test.
 * QtTest runs each slot once per row that its _data partner adds.
 */
#include "core/scale.h"
#include "fetch.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The eleven levels' texts as the design writes them.
const char* const kLogmars[] = {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0.0"};
const char* const kDecimals[] = {"0.10", "0.13", "0.16", "0.20", "0.25", "0.32",
                                 "0.40", "0.50", "0.63", "0.79", "1.00"};

// Levels count from 1 and the table from 0: level 7 reads index 6, "0.4". Nothing checks the
// range, so callers must keep to 1 to 11.
QString logmarOf(int level) { return u"logMAR "_s + QString::fromUtf8(kLogmars[level - 1]); }
QString decimalOf(int level) { return u"（小数視力 "_s + QString::fromUtf8(kDecimals[level - 1]) + u"）"_s; }

} // namespace

class TestScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void levels_data();
    void levels();
    void stops_data();
    void stops();
    void bestResult();
};

void TestScale::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("logmar");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<double>("rounded");
    for (int level = 1; level <= 11; ++level)
        QTest::addRow("level %d", level) << level << logmarOf(level) << decimalOf(level)
                                         << QString::fromUtf8(kDecimals[level - 1]).toDouble();
}

void TestScale::levels()
{
    QFETCH(int, level);
    QCOMPARE(core::logmarText(level), FETCH(QString, logmar));
    QCOMPARE(core::decimalText(level), FETCH(QString, decimal));
    QCOMPARE(core::roundedDecimal(level), FETCH(double, rounded));
}

void TestScale::stops_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("logmar");
    QTest::addColumn<QString>("decimal");
    // No level was passed before level 1, so these texts lie outside the scale and carry no
    // parentheses.
    QTest::newRow("two wrong at level 1") << 1 << u"logMAR 1.0超"_s << u"小数視力 0.1未満"_s;
    // From level 2 on, the texts of the level passed before.
    for (int level = 2; level <= 11; ++level)
        QTest::addRow("two wrong at level %d", level) << level << logmarOf(level - 1) << decimalOf(level - 1);
    // Written out in full, so that an index slip in the helpers above cannot hide: a stop at level
    // 7 reports level 6, "0.5" and "0.32".
    QTest::newRow("literal level 7") << 7 << u"logMAR 0.5"_s << u"（小数視力 0.32）"_s;
    QTest::newRow("literal level 11") << 11 << u"logMAR 0.1"_s << u"（小数視力 0.79）"_s;
    QTest::newRow("literal level 2") << 2 << u"logMAR 1.0"_s << u"（小数視力 0.10）"_s;
}

void TestScale::stops()
{
    QFETCH(int, level);
    const core::ResultTexts texts = core::stopTexts(level);
    QCOMPARE(texts.logmar, FETCH(QString, logmar));
    QCOMPARE(texts.decimal, FETCH(QString, decimal));
}

void TestScale::bestResult()
{
    QCOMPARE(core::bestTexts().logmar, u"logMAR 0.0以下"_s);
    QCOMPARE(core::bestTexts().decimal, u"小数視力 1.0以上"_s);
    // The literal base 1.2589, not 10^0.1: level 11 is just under 1.
    QVERIFY(core::decimalAcuity(11) < 1.0);
    // 0.1 times 1.2589 is 0.12589, which two decimals show as 0.13.
    QCOMPARE(core::twoDecimals(core::decimalAcuity(2)), u"0.13"_s);
}

QTEST_GUILESS_MAIN(TestScale)
#include "tst_scale.moc"
