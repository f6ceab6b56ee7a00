// The ring finder of the real-window tests, on rings drawn into images.
#include "fetch.h"
#include "images/landolt.h"
#include "ringfinder.h"

#include <QtTest>

// Lets a Gap pass through QVariant, which carries the values of the test data columns.
Q_DECLARE_METATYPE(core::Gap)

class TestRingFinder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void measures_data();
    void measures();
    void emptyImage();
};

void TestRingFinder::measures_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<core::Gap>("gap");
    for (core::Gap gap : core::kGaps) {
        // Kept in a local because addRow's %s reads a bare char pointer, which must stay valid
        // through the calls below.
        const QByteArray name = ringfinder::gapName(gap).toLatin1();
        QTest::addRow("171 px, gap %s", name.constData()) << QRectF(294.49, 254.49, 171.03, 171.03) << gap;
        QTest::addRow("17 px, gap %s", name.constData()) << QRectF(371.45, 331.45, 17.10, 17.10) << gap;
        QTest::addRow("ellipse, gap %s", name.constData()) << QRectF(300.2, 260.7, 80.4, 60.3) << gap;
    }
    // The largest box ends at (931.03, 851.03), still inside the 1000 x 900 image that measures()
    // renders.
    QTest::newRow("342 px") << QRectF(588.97, 508.97, 342.06, 342.06) << core::Gap::Down;
}

void TestRingFinder::measures()
{
    const QRectF box = FETCH(QRectF, box);
    const core::Gap gap = FETCH(core::Gap, gap);
    const QImage image = images::renderRing(QSize(1000, 900), box, gap);
    const ringfinder::RingMeasure m = ringfinder::measureRing(image, QRect(0, 0, 1000, 900));
    // A failed check returns from the test here, so the fields below are compared only for a ring
    // that was found.
    QVERIFY(m.found);
    QVERIFY2(std::abs(m.outer.width() - box.width()) <= 1, qPrintable(QString::number(m.outer.width())));
    QVERIFY2(std::abs(m.outer.height() - box.height()) <= 1, qPrintable(QString::number(m.outer.height())));
    QVERIFY(std::abs(m.centre.x() - box.center().x()) <= 1);
    QVERIFY(std::abs(m.centre.y() - box.center().y()) <= 1);
    QCOMPARE(m.gap, gap);
    QVERIFY(m.contrast > 1.5);
    // The gap is held to a fifth of the side it is measured along. For the ellipse that is 80.4 /
    // 5 = 16.08 for a vertical gap and 60.3 / 5 = 12.06 otherwise; on the round rings both sides
    // give the same figure, so only the ellipse rows would show a mix-up.
    const double fifth = (core::isVertical(gap) ? box.width() : box.height()) / 5;
    QVERIFY2(std::abs(m.gapWidth - fifth) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(m.gapWidth).arg(fifth)));
}

void TestRingFinder::emptyImage()
{
    // A QImage of a given size starts with uninitialised pixels, so it must be filled before it is
    // measured.
    QImage white(50, 50, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(!ringfinder::measureRing(white, white.rect()).found);
}

QTEST_GUILESS_MAIN(TestRingFinder)
#include "tst_ringfinder.moc"
