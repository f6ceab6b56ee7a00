#include "fetch.h"
#include "images/displaylight.h"
#include "images/landolt.h"
#include "images/srgb.h"
#include "profiles.h"

#include <QColorSpace>
#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <functional>

// A ring's edge pixels in the light of the display's own tone curves.
class TestDisplayLight : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void srgbGreysAsTheFormulaAtEveryStep();
    void srgbAsWithoutAProfile();
    void powerLaws_data();
    void powerLaws();
    void unusableProfilesChangeNothing_data();
    void unusableProfilesChangeNothing();
    void ringDarkInTheDisplaysLight();
    void aCodeForEachChannel();
    void curvesThatGiveNoCodeForSomeLight_data();
    void curvesThatGiveNoCodeForSomeLight();
    void fallingCurvesUnusable_data();
    void fallingCurvesUnusable();
};

namespace {

QByteArray powerLaw(float gamma) { return testing::powerLawProfile(gamma); }

QByteArray threeCurves(double red, double green, double blue) { return testing::displayProfile(red, green, blue); }

} // namespace

void TestDisplayLight::srgbGreysAsTheFormulaAtEveryStep()
{
    // The table of greys against the formula it stands for, at each of its
    // 65 537 steps.
    constexpr int kSteps = 1 << 16;
    for (int i = 0; i <= kSteps; ++i) {
        const double coverage = double(i) / kSteps;
        const long formula = std::lround(255 * images::srgbEncode(1 - coverage));
        if (images::greyForCoverage(coverage) != formula)
            QFAIL(qPrintable(QStringLiteral("step %1: %2, the formula %3")
                                 .arg(i)
                                 .arg(images::greyForCoverage(coverage))
                                 .arg(formula)));
    }
    QCOMPARE(images::greyForCoverage(0), 255);
    QCOMPARE(images::greyForCoverage(1), 0);
    QCOMPARE(images::greyForCoverage(-1), 255);
    QCOMPARE(images::greyForCoverage(2), 0);
}

void TestDisplayLight::srgbAsWithoutAProfile()
{
    // Without a profile, and with an sRGB one, every grey as it has always been.
    const std::optional<images::DisplayLight> srgbProfile =
        images::DisplayLight::fromProfile(QColorSpace(QColorSpace::SRgb).iccProfile());
    QVERIFY(srgbProfile);
    for (const images::DisplayLight& light : {images::DisplayLight(), *srgbProfile}) {
        QVERIFY(light.isSrgb());
        for (int i = 0; i <= 1000; ++i) {
            const int grey = images::greyForCoverage(i / 1000.0);
            QCOMPARE(light.pixelFor(i / 1000.0), qRgb(grey, grey, grey));
        }
    }
}

void TestDisplayLight::powerLaws_data()
{
    QTest::addColumn<float>("gamma");
    QTest::addColumn<double>("coverage");
    QTest::addColumn<int>("code"); // 255 (1 - coverage)^(1 / gamma), worked out by hand, rounded
    QTest::newRow("2.4, white") << 2.4f << 0.0 << 255;
    QTest::newRow("2.4, a tenth covered: 244.05") << 2.4f << 0.1 << 244;
    QTest::newRow("2.4, a quarter: 226.19") << 2.4f << 0.25 << 226;
    QTest::newRow("2.4, half: 191.03 (sRGB's 188)") << 2.4f << 0.5 << 191;
    QTest::newRow("2.4, three quarters: 143.11") << 2.4f << 0.75 << 143;
    QTest::newRow("2.4, nine tenths: 97.70") << 2.4f << 0.9 << 98;
    QTest::newRow("2.4, black") << 2.4f << 1.0 << 0;
    QTest::newRow("1.8, a quarter: 217.34") << 1.8f << 0.25 << 217;
    QTest::newRow("1.8, 97 hundredths: 36.35") << 1.8f << 0.97 << 36;
    QTest::newRow("1.8, three quarters: 118.05") << 1.8f << 0.75 << 118;
}

void TestDisplayLight::powerLaws()
{
    const std::optional<images::DisplayLight> light = images::DisplayLight::fromProfile(powerLaw(FETCH(float, gamma)));
    QVERIFY(light);
    QVERIFY(!light->isSrgb());
    const int code = FETCH(int, code);
    QCOMPARE(light->pixelFor(FETCH(double, coverage)), qRgb(code, code, code));
}

void TestDisplayLight::unusableProfilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("profile");
    const QByteArray good = powerLaw(2.4f);
    QByteArray random(3000, Qt::Uninitialized);
    QRandomGenerator generator(20261215);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    QByteArray printer = good; // a printer's CMYK profile: its class and colour space
    printer.replace(12, 4, "prtr").replace(16, 4, "CMYK");
    QByteArray huge = good;
    huge.resize(images::DisplayLight::kLargestProfile + 1); // padded past any display's
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("random bytes") << random;
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("a printer's CMYK") << printer;
    QTest::newRow("larger than any display's") << huge;
}

void TestDisplayLight::unusableProfilesChangeNothing()
{
    QVERIFY(!images::DisplayLight::fromProfile(FETCH(QByteArray, profile)));
}

void TestDisplayLight::ringDarkInTheDisplaysLight()
{
    // A ring 10.8 pixels across, off the pixel grid, on a display with a 2.4
    // power law: what its pixels lack of white's light, read on that display,
    // is the ring's area (to the table's rounding: half a code value in 255
    // on a few dozen edge pixels); read as sRGB, it is not.
    const images::DisplayLight light = *images::DisplayLight::fromProfile(powerLaw(2.4f));
    const QRectF box(3.3, 2.7, 10.8, 10.8);
    const QImage ring = images::renderRing(QSize(18, 18), box, core::Gap::Right, light);
    double onDisplay = 0, asSrgb = 0;
    for (int y = 0; y < ring.height(); ++y)
        for (int x = 0; x < ring.width(); ++x) {
            const double code = qGreen(ring.pixel(x, y)) / 255.0;
            onDisplay += 1 - std::pow(code, 2.4);
            asSrgb += 1 - images::srgbDecode(code);
        }
    const double area = images::ringArea(box, core::Gap::Right);
    QVERIFY2(std::abs(onDisplay / area - 1) < 0.002, qPrintable(QString::number(onDisplay / area)));
    QVERIFY2(std::abs(asSrgb / area - 1) > 0.01, qPrintable(QString::number(asSrgb / area)));
    // Without a profile, the ring as it has always been drawn.
    QCOMPARE(images::renderRing(QSize(18, 18), box, core::Gap::Right, images::DisplayLight()),
             images::renderRing(QSize(18, 18), box, core::Gap::Right));
}

void TestDisplayLight::aCodeForEachChannel()
{
    // Red 1.8, green 2.2, blue 2.4 (as the profile holds them, in 256ths):
    // each channel's code gives the light the pixel's uncovered share of white's.
    const std::optional<images::DisplayLight> light = images::DisplayLight::fromProfile(threeCurves(1.8, 2.2, 2.4));
    QVERIFY(light);
    QVERIFY(!light->isGrey());
    // Three quarters covered: 255 * 0.25^(1 / gamma) = 118.09, 135.76, 143.06.
    const QRgb quarterLight = light->pixelFor(0.75);
    QCOMPARE(qRed(quarterLight), 118);
    QCOMPARE(qGreen(quarterLight), 136);
    QCOMPARE(qBlue(quarterLight), 143);
    QCOMPARE(light->pixelFor(0), qRgb(255, 255, 255));
    QCOMPARE(light->pixelFor(1), qRgb(0, 0, 0));
    // The same curve three times is grey.
    QVERIFY(images::DisplayLight::fromProfile(threeCurves(2.2, 2.2, 2.2))->isGrey());
}

namespace {

// A table curve of 256 entries, light(code) for each code.
QList<quint16> table(const std::function<double(int)>& lightOf)
{
    QList<quint16> entries;
    for (int code = 0; code < 256; ++code)
        entries.append(quint16(std::lround(65535 * std::clamp(lightOf(code), 0.0, 1.0))));
    return entries;
}

} // namespace

void TestDisplayLight::curvesThatGiveNoCodeForSomeLight_data()
{
    QTest::addColumn<QList<quint16>>("curve");
    QTest::newRow("two steps: black below 128, white from it") << table([](int c) { return c < 128 ? 0.0 : 1.0; });
    QTest::newRow("four steps") << table([](int c) { return (c / 64) / 3.0; });
    // A TV in limited range: black up to 16, white from 235, a 2.4 power law between.
    QTest::newRow("clipped at 16 and 235") << table([](int c) { return std::pow(std::max(c - 16, 0) / 219.0, 2.4); });
    // A step that falls within one code's width, in a table of 1024 entries.
    QList<quint16> fine;
    for (int i = 0; i < 1024; ++i)
        fine.append(i < 510 ? 0 : 65535);
    QTest::newRow("a step within a code") << fine;
}

void TestDisplayLight::curvesThatGiveNoCodeForSomeLight()
{
    // White and black stay the window's own; an edge pixel takes the code
    // nearest in light to the share of white's light it should give.
    const auto curve = FETCH(QList<quint16>, curve);
    const std::optional<images::DisplayLight> light =
        images::DisplayLight::fromProfile(testing::displayProfile(curve, curve, curve));
    QVERIFY(light);
    QCOMPARE(light->pixelFor(0), qRgb(255, 255, 255));
    QCOMPARE(light->pixelFor(1), qRgb(0, 0, 0));
    const auto error = [&](int code, double wanted) {
        return std::abs(testing::toneLight(curve, code / 255.0) - wanted);
    };
    for (int i = 1; i < 1000; ++i) {
        const double wanted = 1 - i / 1000.0;
        double best = 1;
        for (int code = 0; code < 256; ++code)
            best = std::min(best, error(code, wanted));
        const int code = qGreen(light->pixelFor(i / 1000.0));
        QVERIFY2(error(code, wanted) <= 3 * best + 1e-4,
                 qPrintable(QStringLiteral("covered %1: code %2 is %3 off in light, the nearest %4")
                                .arg(i / 1000.0)
                                .arg(code)
                                .arg(error(code, wanted))
                                .arg(best)));
    }
    // A ring's box: the window's white around the ring.
    const QImage ring = images::renderRing(QSize(18, 18), QRectF(3.3, 2.7, 10.8, 10.8), core::Gap::Right, *light);
    for (const QPoint corner : {QPoint(0, 0), QPoint(17, 0), QPoint(0, 17), QPoint(17, 17), QPoint(4, 3)})
        QCOMPARE(ring.pixel(corner), qRgb(255, 255, 255));
}

void TestDisplayLight::fallingCurvesUnusable_data()
{
    QTest::addColumn<QList<quint16>>("curve");
    QTest::newRow("falling") << table([](int c) { return 1 - c / 255.0; });
    QTest::newRow("rising, then falling, then rising") << table([](int c) {
        return c < 100 ? c / 200.0 : c < 150 ? 0.25 : c / 255.0;
    });
}

void TestDisplayLight::fallingCurvesUnusable()
{
    // Taken as no profile: the monitor is sRGB.
    const auto curve = FETCH(QList<quint16>, curve);
    QVERIFY(!images::DisplayLight::fromProfile(testing::displayProfile(curve, curve, curve)));
}

QTEST_GUILESS_MAIN(TestDisplayLight)
#include "tst_displaylight.moc"
