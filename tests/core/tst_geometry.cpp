#include "core/direction.h"
#include "fetch.h"
#include "core/geometry.h"
#include "core/settings.h"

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
    QTest::newRow("defaults level 1") << 300.0 << 61.0 << 61.0 << 1 << 2565.44;
    QTest::newRow("defaults level 2") << 300.0 << 61.0 << 61.0 << 2 << 1973.42;
    QTest::newRow("defaults level 11") << 300.0 << 61.0 << 61.0 << 11 << 256.54;
    QTest::newRow("reference level 1") << 500.0 << 69.0 << 69.0 << 1 << 3780.0;
    QTest::newRow("reference level 11") << 500.0 << 69.0 << 69.0 << 11 << 378.0;
}

void TestGeometry::geometry()
{
    QFETCH(double, size);
    const core::Box box = core::presentationBox({FETCH(double, distance), FETCH(double, height), FETCH(double, width)},
                                                  FETCH(int, level));
    QVERIFY2(std::abs(box.width - size) < 0.005, qPrintable(QString::number(box.width, 'f', 4)));
    QCOMPARE(box.height, box.width);
    QCOMPARE(box.left + box.width / 2, 5700.0);
    QCOMPARE(box.top + box.height / 2, 5100.0);
    if (size == 2565.44) {
        QVERIFY(std::abs(box.left - 4417.28) < 0.005);
        QVERIFY(std::abs(box.top - 3817.28) < 0.005);
    }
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
