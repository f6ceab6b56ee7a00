/*
 * Checks the conversion from twips to pixels at two resolutions, as an exact length and as a
 * rounded rectangle. An inch has 1440 twips, so a pixel is 1440 / dpi twips.
 */
#include "core/twips.h"
#include "fetch.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestTwips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twipsConversion_data();
    void twipsConversion();
};

void TestTwips::twipsConversion_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("pixels");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("96 dpi, 15 twips a pixel") << 96.0 << 3495.0 << 233.0 << QRect(376, 96, 233, 233);
    // The side is 349.5 pixels. The right edge, 564 + 349.5 = 913.5, rounds to 914, which leaves a
    // width of 350.
    QTest::newRow("144 dpi, 10 twips a pixel") << 144.0 << 3495.0 << 349.5 << QRect(564, 144, 350, 350);
    QTest::newRow("96 dpi, a fraction") << 96.0 << 256.54 << 17.102666666666668 << QRect(376, 96, 17, 17);
}

void TestTwips::twipsConversion()
{
    QFETCH(double, dpi);
    QCOMPARE(twips::toPixels(FETCH(double, twips), dpi), FETCH(double, pixels));
    // A square of that side where the top screen's square stands; edges
    // rounded, so abutting controls never gap.
    QCOMPARE(twips::toRect(5640, 1440, FETCH(double, twips), FETCH(double, twips), dpi), FETCH(QRect, rect));
}

QTEST_MAIN(TestTwips)
#include "tst_twips.moc"
