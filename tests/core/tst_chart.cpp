/*
 * Checks the core's chart arithmetic and input handling without a window: the box a ring is drawn
 * in, the reading of the typed settings, the conversion to 16-bit integers and the random choice
 * of directions. Most checks are table-driven: Qt Test calls the slot ending in _data first, then
 * runs the slot of the same name once for each row. Every test builds its own inputs, so none
 * depends on another having run.
 */
#include "core/direction.h"
#include "fetch.h"
#include "core/geometry.h"
#include "core/settings.h"

#include <QtTest>
#include <array>

using namespace Qt::StringLiterals;

class TestChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometry_data();
    void geometry();
    void stretchFollowsMeasuredSides();
    void settings_data();
    void settings();
    void int16_data();
    void int16();
    void directions();
};

void TestChart::geometry_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("size");
    // The sizes grow with the distance and shrink as the measured sides grow. From the reference
    // row, 3780 × 300/500 × 69/61 = 2565.44, and level 11 is a tenth of level 1.
    QTest::newRow("defaults level 1") << 300.0 << 61.0 << 61.0 << 1 << 2565.44;
    QTest::newRow("defaults level 2") << 300.0 << 61.0 << 61.0 << 2 << 1973.42;
    QTest::newRow("defaults level 11") << 300.0 << 61.0 << 61.0 << 11 << 256.54;
    QTest::newRow("reference level 1") << 500.0 << 69.0 << 69.0 << 1 << 3780.0;
    QTest::newRow("reference level 11") << 500.0 << 69.0 << 69.0 << 11 << 378.0;
}

void TestChart::geometry()
{
    QFETCH(double, size);
    const core::Box box = core::presentationBox(FETCH(double, distance), FETCH(double, height),
                                                  FETCH(double, width), FETCH(int, level));
    QVERIFY2(std::abs(box.width - size) < 0.005, qPrintable(QString::number(box.width, 'f', 4)));
    QCOMPARE(box.height, box.width);
    // The centre stays at (5700, 5100) whatever the size, so a smaller ring doesn't wander across
    // the screen.
    QCOMPARE(box.left + box.width / 2, 5700.0);
    QCOMPARE(box.top + box.height / 2, 5100.0);
    // Picks out the first row; comparing doubles exactly works because both come from the same
    // literal. The corner is 5700 - 2565.44 / 2 = 4417.28 across and 5100 - 1282.72 = 3817.28
    // down.
    if (size == 2565.44) {
        QVERIFY(std::abs(box.left - 4417.28) < 0.005);
        QVERIFY(std::abs(box.top - 3817.28) < 0.005);
    }
}

void TestChart::stretchFollowsMeasuredSides()
{
    // A taller measured height means the screen draws tall: the ring is drawn wider than tall.
    const core::Box box = core::presentationBox(300, 65, 61, 1);
    QVERIFY(box.width > box.height);
    QCOMPARE(box.height / box.width, 61.0 / 65.0);
}

void TestChart::settings_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    // Otherwise the number of the refused core::Entry: 0 distance, 1 height, 2 width. It also
    // indexes the captions in settings(), so the two orders must agree.
    QTest::addColumn<int>("badEntry"); // -1: usable
    QTest::addColumn<double>("value");
    QTest::newRow("defaults") << u"300"_s << u"61"_s << u"61"_s << -1 << 300.0;
    QTest::newRow("fractional and spaces") << u" 250.5 "_s << u"61"_s << u"61"_s << -1 << 250.5;
    // Only the distance is compared with the value column; for the full-width height, decimal
    // point included, the row just requires that it is accepted.
    QTest::newRow("full-width digits") << u"３００"_s << u"６１．５"_s << u"61"_s << -1 << 300.0;
    QTest::newRow("ideographic space") << u"\u3000３００\u3000"_s << u"61"_s << u"61"_s << -1 << 300.0;
    QTest::newRow("empty distance") << u""_s << u"61"_s << u"61"_s << 0 << 0.0;
    QTest::newRow("letters in distance") << u"abc"_s << u"61"_s << u"61"_s << 0 << 0.0;
    QTest::newRow("zero distance") << u"0"_s << u"61"_s << u"61"_s << 0 << 0.0;
    QTest::newRow("zero height") << u"300"_s << u"0"_s << u"61"_s << 1 << 0.0;
    QTest::newRow("negative width") << u"300"_s << u"61"_s << u"-61"_s << 2 << 0.0;
    QTest::newRow("infinite width") << u"300"_s << u"61"_s << u"inf"_s << 2 << 0.0;
    QTest::newRow("comma decimal") << u"300"_s << u"6,1"_s << u"61"_s << 1 << 0.0;
}

void TestChart::settings()
{
    QFETCH(int, badEntry);
    const core::SettingsCheck check =
        core::checkSettings({FETCH(QString, distance), FETCH(QString, height), FETCH(QString, width)});
    if (badEntry < 0) {
        QVERIFY(check.settings);
        QCOMPARE(check.settings->distance, FETCH(double, value));
        QVERIFY(check.message.isEmpty());
        return;
    }
    QVERIFY(!check.settings);
    QCOMPARE(int(check.entry), badEntry);
    const std::array names{u"「距離」"_s, u"「たて」"_s, u"「よこ」"_s};
    QVERIFY2(check.message.startsWith(names[std::size_t(badEntry)]), qPrintable(check.message));
}

void TestChart::int16_data()
{
    QTest::addColumn<QString>("text");
    // The marker lies outside the 16-bit range, so it can't be mistaken for a real result.
    QTest::addColumn<int>("value"); // 99999: no value
    // Both halves are needed: 2.5 to 2 alone would also pass with rounding down, and 3.5 to 4
    // alone with rounding up.
    QTest::newRow("2.5 to even") << u"2.5"_s << 2;
    QTest::newRow("3.5 to even") << u"3.5"_s << 4;
    QTest::newRow("2.6 up") << u"2.6"_s << 3;
    QTest::newRow("full-width 3") << u"３"_s << 3;
    QTest::newRow("largest") << u"32767"_s << 32767;
    QTest::newRow("negative") << u"-5"_s << -5;
    QTest::newRow("too large") << u"32768"_s << 99999;
    QTest::newRow("empty") << u""_s << 99999;
    QTest::newRow("letters") << u"abc"_s << 99999;
}

void TestChart::int16()
{
    QFETCH(int, value);
    const auto result = core::toInt16(FETCH(QString, text));
    // In the other branch -1 replaces a missing result so that the comparison fails, which means
    // no row may expect -1 itself.
    if (value == 99999)
        QVERIFY(!result);
    else
        QCOMPARE(result.value_or(-1), value);
}

void TestChart::directions()
{
    core::DirectionDraw draw(7);
    for (int previous = 0; previous < 4; ++previous) {
        std::array<int, 4> seen{};
        const int draws = 30000;
        for (int i = 0; i < draws; ++i) {
            // The same previous direction is passed for every draw, not the last result, so the
            // counts belong to one case at a time.
            const int d = draw.next(previous);
            QVERIFY(d >= 0 && d < 4);
            ++seen[std::size_t(d)];
        }
        QCOMPARE(seen[std::size_t(previous)], 0);
        // Each of the others should come up about 30000 / 3 = 10000 times; a count passes from
        // 9001 to 10999.
        for (int d = 0; d < 4; ++d)
            if (d != previous)
                QVERIFY2(std::abs(seen[std::size_t(d)] - draws / 3) < draws / 30, "not uniform over the other three");
    }
}

QTEST_GUILESS_MAIN(TestChart)
#include "tst_chart.moc"
