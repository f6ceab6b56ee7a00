/*
 * Draws a ring far larger than the window twice, once over a large area and once over the window
 * only, and compares the smaller image pixel for pixel with the same region of the larger.
 */
#include "core/geometry.h"
#include "fetch.h"
#include "pictures.h"
#include "testapp.h"
#include "ui/rings/ringimage.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(core::Gap)

class TestRingImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clippedRingIsPartOfTheWholeRing_data();
    void clippedRingIsPartOfTheWholeRing();
};

void TestRingImage::clippedRingIsPartOfTheWholeRing_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<core::Gap>("gap");
    QTest::newRow("96 dpi, gap up") << 1.0 << core::Gap::Up;
    QTest::newRow("96 dpi, gap left") << 1.0 << core::Gap::Left;
    QTest::newRow("double scale, gap right") << 2.0 << core::Gap::Right;
}

// A ring larger than its window is drawn only where the window shows it, and
// that part is exactly the same region of the whole ring.
void TestRingImage::clippedRingIsPartOfTheWholeRing()
{
    const qreal dpr = FETCH(qreal, dpr);
    const core::Gap direction = FETCH(core::Gap, gap);
    const QRect window(0, 0, 1060, 654);
    const QRectF exact =
        ui::exactRingRect({float(core::kCentreX) - 12000, float(core::kCentreY) - 11000, 24000.3f, 22000.7f}, 96);
    // This area is cut as well, to 10000 by 10000 of a ring some 24000 wide; it only has to reach
    // beyond the window.
    const QRect whole = ui::ringPlace(exact, QRect(-5000, -5000, 10000, 10000));
    const QRect seen = ui::ringPlace(exact, window);
    QCOMPARE(seen, window);
    QVERIFY(whole.contains(seen) && whole != seen);
    const QImage full = ui::ringImage({direction, whole, exact, dpr});
    const QImage part = ui::ringImage({direction, seen, exact, dpr});
    QCOMPARE(part.size(), window.size() * dpr);
    // From (-5000, -5000) to (0, 0) is (5000, 5000), and at ratio 2 (10000, 10000) in image
    // pixels.
    const QPoint offset = (seen.topLeft() - whole.topLeft()) * dpr;
    QCOMPARE(part, full.copy(QRect(offset, part.size())));
    // Two blank images would be equal too; this rules that out.
    QVERIFY(testing::countColour(part, 0x000000) > 1000); // the ring crosses the window
}

QTEST_MAIN(TestRingImage)
#include "tst_ringimage.moc"
