// The rings on the real screen: at every level the size, place and gap the
// program claims, in light as an sRGB screen gives it, at 96 dpi and scaled.
#include "core/geometry.h"
#include "core/twips.h"
#include "fetch.h"
#include "ringchecks.h"
#include "suite.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace e2e;

// Qt Test runs these private slots in the order they are declared, and calls
// ringsExactInLight_data() first to get the rows of ringsExactInLight(). Each test starts its own
// Program, so no level, gap or setting carries over from one test to the next.
class TestRings : public e2e::Suite {
    Q_OBJECT
private Q_SLOTS:
    void manualRingsAtEveryLevel();
    void longDistanceAndEllipse();
    void ringsExactInLight_data();
    void ringsExactInLight();
    void fullMeasurement();
    void doubleScale();
};

// Every level's ring at its size and place, each with its beep as the X
// server's bell rings it: one as the screen opens, two for a step by design.
void TestRings::manualRingsAtEveryLevel()
{
    e2e::Bells bells(x().display());
    QVERIFY(bells.ok());
    Program p(x());
    const QRect topWindow = p.window(u"Form1"_s);
    QCOMPARE(bells.count(), 0);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    const QRect manualWindow = p.window(u"Form2"_s);
    QCOMPARE(manualWindow.size(), QSize(1060, 654));
    for (int level = 1; level <= 11; ++level) {
        if (level > 1)
            p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSmaller))); // "V"
        const QRectF exact = exactBox(p, manualWindow, 300, 61, 61, level);
        const RingMeasure m = waitForRing(p, manualWindow, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact), qPrintable(u"level %1: "_s.arg(level) + describe(m, exact)));
        WAIT_COMPARE(bells.count(), 1 + 2 * (level - 1));
        if (level == 1) {
            QVERIFY(std::abs(m.outer.width() - 171) <= 1);
            const QPointF centre = m.centre - manualWindow.topLeft();
            const QPointF designed(twips::toPixels(core::kCentreX, 96), twips::toPixels(core::kCentreY, 96));
            QVERIFY(std::abs(centre.x() - designed.x()) <= 1 && std::abs(centre.y() - designed.y()) <= 1);
        }
        if (level == 11)
            QVERIFY(std::abs(m.outer.width() - 17) <= 1);
    }
    QVERIFY(p.sync(u"Form2"_s)); // and no more than those
    QCOMPARE(bells.count(), 21);
}

void TestRings::longDistanceAndEllipse()
{
    Program p(x());
    const QRect topWindow = p.window(u"Form1"_s);
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kDistance)), u"500"_s);
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kHeight)), u"65"_s);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    const QRect manualWindow = p.window(u"Form2"_s);
    QVERIFY(!manualWindow.isEmpty());
    const QRectF exact = exactBox(p, manualWindow, 500, 65, 61, 1);
    QVERIFY(exact.width() > exact.height() + 15);
    const RingMeasure m = waitForRing(p, manualWindow, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));
}

void TestRings::ringsExactInLight_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QStringList>("settings"); // 距離, たて, よこ
    // The order matters: ringsExactInLight() types these by index into Text1, Text2 and Text3, and
    // hands them to exactBox() in the same order.
    const QStringList usual{u"300"_s, u"61"_s, u"61"_s}, ellipse{u"200"_s, u"65"_s, u"58"_s};
    QTest::newRow("96 dpi") << 1.0 << usual;
    QTest::newRow("96 dpi, ellipse") << 1.0 << ellipse;
    QTest::newRow("×1.25") << 1.25 << usual;
    QTest::newRow("×1.5") << 1.5 << usual;
    QTest::newRow("×1.5, ellipse") << 1.5 << ellipse;
}

// At every level, in light as the screen gives it: the ring as dark as its
// ideal area, the whole pixels of its band that the gap crosses as light as
// the gap leaves them, and its centre on its box within a tenth of a pixel.
// The centre is read across the gap, where the ring is symmetric, from
// presentations with the gap up or down and with the gap left or right.
void TestRings::ringsExactInLight()
{
    const double scale = FETCH(double, scale);
    const QStringList settings = FETCH(QStringList, settings);
    Program p(x(), scale);
    QVERIFY(p.started());
    const QRect topWindow = p.window(u"Form1"_s);
    const char* boxes[] = {ui::TopNames::kDistance, ui::TopNames::kHeight, ui::TopNames::kWidth};
    for (int i = 0; i < 3; ++i)
        p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(boxes[i])), settings[i]);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    const QRect manualWindow = p.window(u"Form2"_s);
    QVERIFY(!manualWindow.isEmpty());
    const double d = settings[0].toDouble(), h = settings[1].toDouble(), w = settings[2].toDouble();
    RingMeasure shown;
    for (int level = 1; level <= 11; ++level) {
        if (level > 1)
            p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSmaller))); // "V"
        const QRectF exact = exactBox(p, manualWindow, d, h, w, level);
        bool across[2] = {false, false}; // centre read with a vertical gap, with a horizontal one
        for (int presentation = 0; !(across[0] && across[1]); ++presentation) {
            QVERIFY2(presentation < 12, "no gap of each orientation in twelve presentations");
            if (presentation > 0)
                p.click(p.centreOf(manualWindow,
                                   e2e::manualControl(ui::ManualNames::kSame))); // "・": same size, another gap
            QImage shot;
            const RingMeasure before = shown;
            const bool presented = testing::waitFor([&] {
                shot = p.screenshot();
                shown = e2e::measureRing(shot, p.area(manualWindow, e2e::kRingField));
                return e2e::nearBox(shown, exact) && (presentation == 0 || shown.gap != before.gap);
            });
            if (!presented) {
                const QString kept = keptAs(u"level%1.png"_s.arg(level));
                shot.save(kept);
                QFAIL(qPrintable(u"level %1: "_s.arg(level) + describe(shown, exact) + u"; the screen kept as "_s
                                 + kept));
            }
            const core::Gap gap = *shown.gap;
            const ringfinder::LightMeasure m = ringfinder::measureLight(shot, exact, gap);
            const QString where = u"level %1, gap %2: "_s.arg(level).arg(ringfinder::gapName(gap));
            QVERIFY2(std::abs(m.darkness - m.area) < 0.01 * m.area,
                     qPrintable(where + u"darkness %1, area %2"_s.arg(m.darkness).arg(m.area)));
            QVERIFY2(m.gapPixels == 0 || std::abs(m.gapLight - m.gapIdeal) < 0.02 * m.gapIdeal,
                     qPrintable(where + u"gap light %1, ideal %2"_s.arg(m.gapLight).arg(m.gapIdeal)));
            const bool vertical = core::isVertical(gap);
            const double off = vertical ? m.centroid.x() - exact.center().x() : m.centroid.y() - exact.center().y();
            QVERIFY2(std::abs(off) <= 0.1, qPrintable(where + u"centre %1 px off"_s.arg(off)));
            across[vertical ? 0 : 1] = true;
        }
    }
}

void TestRings::fullMeasurement()
{
    Program p(x());
    const QRect topWindow = p.window(u"Form1"_s);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToMeasurement)));
    const QRect measurementWindow = p.window(u"Form4"_s);
    QCOMPARE(measurementWindow.size(), QSize(1038, 665));
    RingMeasure ring = waitForRing(p, measurementWindow, [](const RingMeasure& r) { return r.found; });
    for (int answer = 1; answer <= 22; ++answer) {
        const QRectF exact = exactBox(p, measurementWindow, 300, 61, 61, (answer + 1) / 2);
        QVERIFY2(ringMatches(ring, exact), qPrintable(u"answer %1: "_s.arg(answer) + describe(ring, exact)));
        const e2e::Place b = e2e::answerButton(*ring.gap);
        p.click(p.centreOf(measurementWindow, b));
        if (answer == 22)
            break;
        const RingMeasure before = ring;
        ring = waitForRing(p, measurementWindow, [&](const RingMeasure& r) { return another(r, before); });
    }
    // The result: the cyan logMAR label and "再測定" in place of the answer cross.
    QImage shot;
    const auto on = [&](const char* control) {
        return p.area(QRect(QPoint(), measurementWindow.size()), e2e::measurementControl(control));
    };
    QVERIFY(testing::waitFor([&] {
        shot = p.screenshot().copy(measurementWindow);
        return testing::countColour(shot, 0x80FFFF, on(ui::MeasurementNames::kLogMarResult)) > 1000;
    }));
    const QRect remeasure = on(ui::MeasurementNames::kRemeasure);
    QVERIFY(testing::countColour(shot, 0xFFFFC0, remeasure) > 3000);
    const QRect up = on(ui::MeasurementNames::kAnswerUp);
    // No answer button above "再測定".
    QCOMPARE(testing::countColour(shot, 0xFFFFFF, QRect(up.topLeft(), QPoint(up.right(), remeasure.top() - 1))), 0);
    QVERIFY(e2e::measureRing(shot, p.area(shot.rect(), e2e::kRingField)).found); // the last ring stays
}

void TestRings::doubleScale()
{
    e2e::XServer big(QSize(2400, 1500));
    QVERIFY(big.ok());
    Program p(big, 2.0);
    QVERIFY(p.started());
    const QRect topWindow = p.window(u"Form1"_s);
    QCOMPARE(topWindow.size(), QSize(1400, 1080));
    const QImage shot = p.screenshot().copy(topWindow);
    QCOMPARE(shot.pixel(760, 200) & 0xFFFFFF, 0xFFFFC0u);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    const QRect manualWindow = p.window(u"Form2"_s);
    QCOMPARE(manualWindow.size(), QSize(2120, 1308));
    for (int level : {1, 2}) {
        if (level > 1)
            p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSmaller)));
        const QRectF exact = exactBox(p, manualWindow, 300, 61, 61, level);
        const RingMeasure m = waitForRing(p, manualWindow, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));
    }
}

// Gives back the result of QTest::qExec(), which is 0 when no test failed.
int e2e::runRings(int argc, char** argv)
{
    TestRings suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_rings.moc"
