/*
 * Checks the box a ring is drawn in and the judgement of which rings fit a screen, with lengths in
 * twips. Each _data method fills a table whose rows Qt Test feeds one by one to the method of the
 * same name, so a new case is a new row. Expected sizes grow with the distance and shrink as the
 * measured side grows, about a fixed centre.
 */
#include "core/gap.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "fetch.h"

#include <QtTest>
#include <array>

using namespace Qt::StringLiterals;

class TestGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometry_data();
    void geometry();
    void stretchFollowsMeasuredSides();
    void fitting_data();
    void fitting();
};

void TestGeometry::geometry_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("left"); // the box's corner: centred on (5700, 5100)
    QTest::addColumn<double>("top");
    // Sizes go as distance over side: the reference 3780 times 300/500 times 69/61 gives 2565.44.
    // The corner is the centre less half the size: 5700 - 1282.72 = 4417.28 and 5100 - 1282.72 =
    // 3817.28.
    QTest::newRow("defaults level 1") << 300.0 << 61.0 << 61.0 << 1 << 2565.44 << 4417.28 << 3817.28;
    QTest::newRow("defaults level 2") << 300.0 << 61.0 << 61.0 << 2 << 1973.42 << 4713.29 << 4113.29;
    QTest::newRow("defaults level 11") << 300.0 << 61.0 << 61.0 << 11 << 256.54 << 5571.73 << 4971.73;
    QTest::newRow("reference level 1") << 500.0 << 69.0 << 69.0 << 1 << 3780.0 << 3810.0 << 3210.0;
    QTest::newRow("reference level 11") << 500.0 << 69.0 << 69.0 << 11 << 378.0 << 5511.0 << 4911.0;
}

void TestGeometry::geometry()
{
    QFETCH(double, size);
    const core::Box box = core::presentationBox({FETCH(double, distance), FETCH(double, height), FETCH(double, width)},
                                                FETCH(int, level));
    // Each to the hundredth of a twip the table gives.
    QVERIFY2(std::abs(box.width - size) < 0.005, qPrintable(QString::number(box.width, 'f', 4)));
    QCOMPARE(box.height, box.width);
    QVERIFY2(std::abs(box.left - FETCH(double, left)) < 0.005, qPrintable(QString::number(box.left, 'f', 4)));
    QVERIFY2(std::abs(box.top - FETCH(double, top)) < 0.005, qPrintable(QString::number(box.top, 'f', 4)));
}

void TestGeometry::stretchFollowsMeasuredSides()
{
    // A taller measured height means the screen draws tall: the ring is drawn wider than tall.
    const core::Box box = core::presentationBox({300, 65, 61}, 1);
    // Only here do the two sides differ. The settings take them unnamed, as distance, height,
    // width, so the other tests would not notice a swap.
    QVERIFY(box.width > box.height);
    QCOMPARE(box.height / box.width, 61.0 / 65.0);
}

Q_DECLARE_METATYPE(core::RingFit)

void TestGeometry::fitting_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("largestFitting"); // in the manual screen's 15 900 x 9 810 twips
    QTest::addColumn<int>("level");
    QTest::addColumn<core::RingFit>("fit"); // of that level, at 96 dpi
    using core::RingFit;
    QTest::newRow("300 cm: all fit") << 300.0 << 1 << 11 << RingFit::Whole;
    // logMAR 0.8 is 10 791 twips high, 0.7 8 572: the centre is 4 710 from the bottom.
    QTest::newRow("2000 cm: 0.8 does not fit") << 2000.0 << 4 << 3 << RingFit::LargerThanWindow;
    QTest::newRow("2000 cm: 0.7 does") << 2000.0 << 4 << 4 << RingFit::Whole;
    // The distance is worked back from the height wanted, level 1 being 2565.44 twips at 300 cm.
    // Half of 9419 is 4709.5, within the 4710 below the centre; half of 9421 is 4710.5, which is
    // not.
    QTest::newRow("a ring 9 419 twips high, a twip short of the bottom")
        << 300.0 * 9419 / 2565.44 << 1 << 1 << RingFit::Whole;
    QTest::newRow("a twip more") << 300.0 * 9421 / 2565.44 << 2 << 1 << RingFit::LargerThanWindow;
    QTest::newRow("99999999 cm: none fits") << 99999999.0 << 0 << 11 << RingFit::LargerThanWindow;
    QTest::newRow("1e308 cm: infinite, none fits") << 1e308 << 0 << 11 << RingFit::LargerThanWindow;
    // The gap is a fifth of the ring. At 30 cm logMAR 0.4 is 64.4 twips, its gap 12.9, under the
    // 15 of a pixel; logMAR 0.5 is 81.1, its gap 16.2.
    QTest::newRow("30 cm: gap under a pixel") << 30.0 << 1 << 7 << RingFit::GapUnderPixel;
    QTest::newRow("30 cm: a pixel at logMAR 0.5") << 30.0 << 1 << 6 << RingFit::Whole;
}

void TestGeometry::fitting()
{
    const core::Settings settings{FETCH(double, distance), 61, 61};
    constexpr core::WindowArea kManual{15900, 9810};
    QCOMPARE(core::largestFittingLevel(settings, kManual), FETCH(int, largestFitting));
    // Pixels per twip: 1440 twips to the inch at 96 dpi make 15 to a pixel.
    QCOMPARE(core::ringFit(settings, FETCH(int, level), 1.0 / 15, kManual), FETCH(core::RingFit, fit));
}

QTEST_GUILESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
