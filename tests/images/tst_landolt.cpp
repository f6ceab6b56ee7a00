#include "core/geometry.h"
#include "core/twips.h"
#include "images/landolt.h"
#include "images/srgb.h"
#include "ringfinder.h"

#include <QTransform>
#include <QtTest>
#include <cmath>
#include <numbers>

namespace {

// The ring filling a picture of the design's 886 pixels, two-colour: the
// shape every other picture is measured against.
QImage designRing(core::Gap gap)
{
    constexpr int kDesignPixels = 886;
    return images::twoColourPicture(kDesignPixels, QRectF(0, 0, kDesignPixels, kDesignPixels), gap);
}

bool black(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Runs of black pixels along the middle row of a two-colour picture.
QList<int> runsAlongRow(const QImage& image, int y)
{
    QList<int> runs;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (black(image, x, y)) {
            ++run;
        } else if (run) {
            runs << run;
            run = 0;
        }
    }
    if (run)
        runs << run;
    return runs;
}

// A pixel's light on an sRGB screen, as a share of white's.
double light(const QImage& image, int x, int y) { return images::srgbDecode(qGray(image.pixel(x, y)) / 255.0); }

double darkness(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += 1 - light(image, x, y);
    return sum;
}

bool onlyGreys(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p) || qAlpha(p) != 255)
                return false;
        }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(core::Gap)

class TestLandolt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void designPicture();
    void designRotations();
    void answerPictures();
    void exactArea();
    void screenRings_data();
    void screenRings();
    void smallestRingKeepsItsGapSide_data();
    void smallestRingKeepsItsGapSide();
    void ellipse();
    void wholePixelsNeedNoArea();
    void greysExactInLight_data();
    void greysExactInLight();
    void answerPicturesAtAnyScale_data();
    void answerPicturesAtAnyScale();
};

void TestLandolt::designPicture()
{
    const QImage up = designRing(core::Gap::Up);
    QCOMPARE(up.size(), QSize(886, 886));
    int blackCount = 0, other = 0;
    for (int y = 0; y < 886; ++y)
        for (int x = 0; x < 886; ++x) {
            const QRgb p = up.pixel(x, y) & 0xFFFFFF;
            blackCount += p == 0;
            other += p != 0 && p != 0xFFFFFF;
        }
    QCOMPARE(other, 0);
    QVERIFY(std::abs(100.0 * blackCount / (886 * 886) - 46.2) <= 0.2);
    // Through the centre, across the gap: stroke, hole, stroke.
    const QList<int> row = runsAlongRow(up, 443);
    QCOMPARE(row.size(), 2);
    QVERIFY(std::abs(row[0] - 178) <= 1);
    QVERIFY(std::abs(row[1] - 178) <= 1);
    const int hole = 886 - row[0] - row[1];
    QVERIFY2(std::abs(hole - 530) <= 2, qPrintable(QString::number(hole)));
    // The ring touches all four edges; the gap is cut at the top.
    QVERIFY(black(up, 443, 885) && black(up, 0, 443) && black(up, 885, 443));
    QVERIFY(!black(up, 443, 0) && !black(up, 443, 100));
    const QList<int> top = runsAlongRow(up, 60); // across the gap, above the hole
    QCOMPARE(top.size(), 2);
    int gap = 0;
    for (int x = 0; x < 886; ++x)
        gap += !black(up, x, 60) && x > 300 && x < 586;
    QVERIFY2(std::abs(gap - 178) <= 1, qPrintable(QString::number(gap)));
}

void TestLandolt::designRotations()
{
    const QImage up = designRing(core::Gap::Up);
    for (core::Gap gap : {core::Gap::Right, core::Gap::Down, core::Gap::Left}) {
        const QImage turned = up.transformed(QTransform().rotate(90 * core::quarterTurns(gap)));
        QVERIFY2(designRing(gap) == turned.convertToFormat(QImage::Format_RGB32),
                 qPrintable(QStringLiteral("%1 quarter turns").arg(core::quarterTurns(gap))));
    }
}

void TestLandolt::answerPictures()
{
    for (core::Gap gap : core::kGaps) {
        const QImage picture = images::answerPicture(gap);
        QCOMPARE(picture.size(), QSize(57, 57));
        // The ring spans pixels 6..49 both ways.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 57; ++y)
            for (int x = 0; x < 57; ++x) {
                const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
                QVERIFY(p == 0 || p == 0xFFFFFF);
                if (p == 0) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
            }
        QCOMPARE(QRect(QPoint(minX, minY), QPoint(maxX, maxY)), QRect(QPoint(6, 6), QPoint(49, 49)));
        // The gap side: the pixel between the centre and the edge on that side is white.
        const QPoint gapPoints[] = {{28, 9}, {46, 28}, {28, 46}, {9, 28}}; // in the order of core::kGaps
        for (core::Gap side : core::kGaps)
            QCOMPARE(black(picture, gapPoints[core::indexOf(side)].x(), gapPoints[core::indexOf(side)].y()),
                     side != gap);
    }
    // Stroke and gap widths of the gap-up picture along rows.
    const QImage up = images::answerPicture(core::Gap::Up);
    const QList<int> middle = runsAlongRow(up, 27);
    QCOMPARE(middle.size(), 2);
    QVERIFY(middle[0] >= 8 && middle[0] <= 9);
    const int hole = 44 - middle[0] - middle[1];
    QVERIFY(hole >= 26 && hole <= 27);
    // Across the gap, between the first and the last black pixel of the row.
    int first = -1, last = -1;
    for (int x = 0; x < 57; ++x)
        if (black(up, x, 9)) {
            last = x;
            if (first < 0)
                first = x;
        }
    int gap = 0;
    for (int x = first; x <= last; ++x)
        gap += !black(up, x, 9);
    QCOMPARE(gap, 8);
}

void TestLandolt::exactArea()
{
    // The whole ring: annulus minus the slot, against its closed form for a circle.
    const double d = 100;
    const QRectF box(10.25, 20.75, d, d);
    const double r = d / 2, h = 0.3 * d, half = d / 10;
    // Slot ∩ annulus for a slot of half-width s: ∫ over |x|<s of (sqrt(r²-x²) - sqrt(h²-x²)) dx
    auto segment = [](double radius, double s) {
        return s * std::sqrt(radius * radius - s * s) + radius * radius * std::asin(s / radius);
    };
    const double slot = segment(r, half) - segment(h, half);
    const double ideal = std::numbers::pi * (r * r - h * h) - slot;
    for (core::Gap gap : core::kGaps)
        QVERIFY(std::abs(images::ringArea(box, gap) - ideal) < 1e-6);
    // The pixels of a rendered ring add up to the same area.
    const QImage image = images::renderRing(QSize(140, 140), box, core::Gap::Right);
    QVERIFY(std::abs(darkness(image) - ideal) / ideal < 0.002);
}

void TestLandolt::screenRings_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("scale"); // device pixels per logical pixel
    for (double scale : {1.0, 1.25, 1.5, 2.0})
        for (int level = 1; level <= 11; ++level)
            QTest::addRow("level %d at x%g", level, scale) << level << scale;
}

// At the default settings, every level: the ring darkens exactly its own area,
// and its gap lets through the light of a fifth of the box, in light as a
// screen gives it.
void TestLandolt::screenRings()
{
    QFETCH(int, level);
    QFETCH(double, scale);
    const core::Box b = core::presentationBox({300, 61, 61}, level);
    // Device pixels at 96 dpi, placed where the box's fractions of a pixel put it.
    const QRectF device = twips::toRectF(b.left, b.top, b.width, b.height, 96 * scale);
    const QRectF box(device.left() - std::floor(device.left()) + 2, device.top() - std::floor(device.top()) + 2,
                     device.width(), device.height());
    const QSize size(int(std::ceil(box.right())) + 2, int(std::ceil(box.bottom())) + 2);
    const QImage image = images::renderRing(size, box, core::Gap::Right);
    QVERIFY(onlyGreys(image));

    const ringfinder::LightMeasure m = ringfinder::measureLight(image, box, core::Gap::Right);
    QVERIFY2(std::abs(m.darkness - m.area) / m.area < 0.01,
             qPrintable(QStringLiteral("%1 vs %2").arg(m.darkness).arg(m.area)));
    QVERIFY2(m.gapPixels == 0 || std::abs(m.gapLight - m.gapIdeal) / m.gapIdeal < 0.02,
             qPrintable(QStringLiteral("gap band %1 vs %2").arg(m.gapLight).arg(m.gapIdeal)));

    // Light through the gap (gap right): in the columns between 0.31 and 0.45
    // of the width right of the centre, a band of ±0.15 of the height lies
    // wholly on the stroke but for the gap, so its light is the gap's width.
    const QPointF c = box.center();
    double passed = 0;
    int columns = 0;
    for (int x = int(std::ceil(c.x() + 0.31 * box.width())); x + 1 <= c.x() + 0.45 * box.width(); ++x, ++columns)
        for (int y = 0; y < image.height(); ++y)
            if (std::abs(y + 0.5 - c.y()) < box.height() * 0.15)
                passed += light(image, x, y);
    QVERIFY(columns > 0);
    const double gap = passed / columns;
    QVERIFY2(std::abs(gap - box.height() / 5) / (box.height() / 5) < 0.02,
             qPrintable(QStringLiteral("gap %1, a fifth %2").arg(gap).arg(box.height() / 5)));
}

void TestLandolt::smallestRingKeepsItsGapSide_data()
{
    QTest::addColumn<core::Gap>("gap");
    for (core::Gap gap : core::kGaps)
        QTest::addRow("%d quarter turns", core::quarterTurns(gap)) << gap;
}

void TestLandolt::smallestRingKeepsItsGapSide()
{
    QFETCH(core::Gap, gap);
    const QRectF box(2.3, 2.7, 17.1, 17.1); // level 11 at the defaults
    const QImage image = images::renderRing(QSize(22, 22), box, gap);
    // Light in each quarter's outer part: the gap side is clearly the lightest.
    const QPointF c = box.center();
    double passed[4] = {};
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x) {
            const double dx = x + 0.5 - c.x(), dy = y + 0.5 - c.y();
            const double r = std::hypot(dx, dy);
            if (r < 5.5 || r > 8.3)
                continue;
            using core::Gap;
            const Gap side =
                std::abs(dx) > std::abs(dy) ? (dx > 0 ? Gap::Right : Gap::Left) : (dy > 0 ? Gap::Down : Gap::Up);
            passed[core::indexOf(side)] += light(image, x, y);
        }
    for (core::Gap side : core::kGaps)
        if (side != gap)
            QVERIFY(passed[core::indexOf(gap)] > passed[core::indexOf(side)] + 1);
}

void TestLandolt::ellipse()
{
    const QRectF box(0, 0, 120, 60);
    const QImage image = images::renderRing(QSize(120, 60), box, core::Gap::Up);
    // Outer edge touches the box on all sides; wider than tall.
    QVERIFY(qGray(image.pixel(1, 30)) < 128 && qGray(image.pixel(118, 30)) < 128);
    QVERIFY(qGray(image.pixel(60, 58)) < 128);
    // The hole is 3/5 across both ways: 72 wide and 36 high.
    int holeWidth = 0;
    for (int x = 0; x < 120; ++x)
        holeWidth += qGray(image.pixel(x, 30)) > 128 && x > 10 && x < 110;
    QVERIFY(std::abs(holeWidth - 72) <= 1);
    // The gap up is 24 wide, a fifth of the width.
    int gap = 0;
    for (int x = 0; x < 120; ++x)
        gap += qGray(image.pixel(x, 3)) > 128 && x > 40 && x < 80;
    QVERIFY2(std::abs(gap - 24) <= 1, qPrintable(QString::number(gap)));
    const double ideal = images::ringArea(box, core::Gap::Up);
    QVERIFY(std::abs(ideal - (std::numbers::pi * 60 * 30 * 0.64 - 24 * 12 * 0.95)) / ideal < 0.05);
}

// Pixels far from every edge are filled without computing their area: the
// result must be the same as computing every pixel's area.
void TestLandolt::wholePixelsNeedNoArea()
{
    struct Case {
        QRectF box;
        QSize size; // empty: the whole box with a margin
    };
    const Case cases[] = {
        {{2.3, 2.7, 17.1, 17.1}, {}},
        {{1.5, 3.25, 80.4, 60.3}, {}},
        {{0.49, 0.49, 171.03, 171.03}, {}},
        // Clipped: far wider than tall, far taller than wide, and a ring whose
        // outer edge, hole and slot cross the image only in part.
        {{-300.3, 10.2, 700.7, 30.1}, {120, 60}},
        {{20.5, -3000.25, 60.3, 6000.7}, {100, 80}},
        {{-2900.4, -1400.6, 3000.3, 3000.3}, {150, 120}},
        {{-1400.15, -1400.85, 3000.3, 3000.3}, {150, 120}},
    };
    for (const auto& [box, imageSize] : cases)
        for (core::Gap k : core::kGaps) {
            const QSize size = imageSize.isEmpty() ? QSize(int(box.right()) + 3, int(box.bottom()) + 3) : imageSize;
            const QImage fast = images::renderRing(size, box, k);
            QImage byteAPixel(size, QImage::Format_Grayscale8); // as large rings are kept
            images::renderRing(byteAPixel, box, k);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const double cover = std::clamp(images::ringArea(box, k, QRectF(x, y, 1, 1)), 0.0, 1.0);
                    const int grey = images::greyForCoverage(cover);
                    if (qGray(fast.pixel(x, y)) != grey || byteAPixel.constScanLine(y)[x] != grey)
                        QFAIL(qPrintable(
                            QStringLiteral("pixel %1,%2 of %3x%4").arg(x).arg(y).arg(box.width()).arg(box.height())));
                }
        }
}

void TestLandolt::greysExactInLight_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<core::Gap>("gap");
    const QList<std::pair<const char*, QRectF>> boxes{
        {"gap 1 px", {2.0, 2.0, 5.0, 5.0}},
        {"gap 2 px, a third off", {2.33, 2.67, 10.0, 10.0}},
        {"gap 3 px, half off", {2.5, 2.5, 15.0, 15.0}},
        {"gap 3.4 px (level 11)", {2.31, 2.72, 17.1, 17.1}},
        {"gap 4 px, a tenth off", {2.1, 2.9, 20.0, 20.0}},
        {"ellipse, wide", {2.45, 2.15, 24.6, 12.3}},
        {"ellipse, tall", {2.7, 2.2, 9.8, 21.4}},
    };
    for (const auto& [name, box] : boxes)
        for (core::Gap gap : core::kGaps)
            QTest::addRow("%s, %d quarter turns", name, core::quarterTurns(gap)) << box << gap;
}

// Each pixel gives the light of the share the ring leaves uncovered, to the
// nearest code value; over the ring and over the whole pixels of its band
// that the gap crosses, the light is that of the ideal ring.
void TestLandolt::greysExactInLight()
{
    QFETCH(QRectF, box);
    QFETCH(core::Gap, gap);
    const QSize size(int(std::ceil(box.right())) + 2, int(std::ceil(box.bottom())) + 2);
    const QImage image = images::renderRing(size, box, gap);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const double uncovered = 1 - std::clamp(images::ringArea(box, gap, QRectF(x, y, 1, 1)), 0.0, 1.0);
            const int v = qGray(image.pixel(x, y));
            // The light lies between the lights of the code values half a step either side.
            const double lo = images::srgbDecode((v - 0.5) / 255), hi = images::srgbDecode((v + 0.5) / 255);
            if (uncovered < lo - 1e-4 || uncovered > hi + 1e-4)
                QFAIL(qPrintable(
                    QStringLiteral("pixel %1,%2: grey %3 for light %4").arg(x).arg(y).arg(v).arg(uncovered)));
        }
    QCOMPARE(qGray(image.pixel(0, 0)), 255); // white stays white
    const ringfinder::LightMeasure m = ringfinder::measureLight(image, box, gap);
    QVERIFY2(std::abs(m.darkness - m.area) / m.area < 0.01,
             qPrintable(QStringLiteral("%1 vs %2").arg(m.darkness).arg(m.area)));
    QVERIFY2(m.gapPixels == 0 || std::abs(m.gapLight - m.gapIdeal) / m.gapIdeal < 0.02,
             qPrintable(
                 QStringLiteral("gap band %1 vs %2 over %3 pixels").arg(m.gapLight).arg(m.gapIdeal).arg(m.gapPixels)));
}

void TestLandolt::answerPicturesAtAnyScale_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("×1") << 1.0;
    QTest::newRow("×1.25") << 1.25;
    QTest::newRow("×1.5") << 1.5;
    QTest::newRow("×2") << 2.0;
}

// The answer pictures are drawn for their window's pixels: the same ring in
// the 44-pixel box from 6 of 57, with grey edge pixels where the scale is not 1, never
// blocks of repeated pixels.
void TestLandolt::answerPicturesAtAnyScale()
{
    QFETCH(qreal, dpr);
    for (core::Gap direction : core::kGaps) {
        const QImage picture = images::answerPicture(direction, dpr);
        QCOMPARE(picture.devicePixelRatio(), dpr);
        QCOMPARE(picture.size(), QSize(int(std::ceil(57 * dpr)), int(std::ceil(57 * dpr))));
        int grey = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int g = qGray(picture.pixel(x, y));
                grey += g > 0 && g < 255;
            }
        const double dark = darkness(picture);
        QCOMPARE(grey > 0, dpr != 1.0); // two colours at ×1, exact coverage elsewhere
        // As dark as the ring of a 44-pixel box, scaled.
        const double ideal = images::ringArea(QRectF(6, 6, 44, 44), direction) * dpr * dpr;
        QVERIFY2(std::abs(dark - ideal) < ideal * (dpr == 1.0 ? 0.03 : 0.005),
                 qPrintable(QString::number(dark / ideal)));
    }
}

QTEST_GUILESS_MAIN(TestLandolt)
#include "tst_landolt.moc"
