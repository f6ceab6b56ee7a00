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
    QVERIFY(box.width > box.height);
    QCOMPARE(box.height / box.width, 61.0 / 65.0);
}

QTEST_GUILESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
