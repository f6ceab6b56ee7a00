// Rings in the light of the monitor they are on: colour profiles set on the
// root window as a desktop sets them (_ICC_PROFILE for the first monitor,
// _ICC_PROFILE_1 for the second), made here with the tone curves the checks
// then decode the screen's pixels with.
#include "fetch.h"
#include "profiles.h"
#include "ringchecks.h"
#include "suite.h"

#include <QColorSpace>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace e2e;
using testing::ToneCurve;

class TestLight : public e2e::Suite {
    Q_OBJECT
private Q_SLOTS:
    void ringsExactInTheProfilesLight_data();
    void ringsExactInTheProfilesLight();
    void eachMonitorItsOwnProfile();
    void profileChangedWithTheRingShown();
    void outputsOwnProfileFirst();
    void unusableProfilesKeepSrgb_data();
    void unusableProfilesKeepSrgb();
};

namespace {

// A display's tone curves, channel by channel, as its profile gives them.
struct Curves {
    ToneCurve red, green, blue;
    QByteArray profile() const { return testing::displayProfile(red, green, blue); }
    // How much darker than white a pixel is in this display's light: each
    // channel decoded through its own curve, the three averaged.
    ringfinder::Darkness darkness() const
    {
        return [*this](QRgb p) {
            return 1
                   - (testing::toneLight(red, qRed(p) / 255.0) + testing::toneLight(green, qGreen(p) / 255.0)
                      + testing::toneLight(blue, qBlue(p) / 255.0))
                         / 3;
        };
    }
};

const Curves kPower24{2.4, 2.4, 2.4};
const Curves kPower18{1.8, 1.8, 1.8};

// The ring's darkness, and its gap's light, off their ideals (shares of them)
// and its centre off its box across the gap (pixels).
struct Off {
    double darkness = 0, gap = 0, centre = 0;
    bool wholeGapPixels = false; // the gap crosses whole pixels of the band, where its light is read
};

Off offInLight(const QImage& shot, const QRectF& exact, core::Gap gap, const ringfinder::Darkness& darkness)
{
    const ringfinder::LightMeasure m = ringfinder::measureLight(shot, exact, gap, darkness);
    const bool vertical = core::isVertical(gap);
    return {(m.darkness - m.area) / m.area, m.gapPixels ? (m.gapLight - m.gapIdeal) / m.gapIdeal : 0,
            vertical ? m.centroid.x() - exact.center().x() : m.centroid.y() - exact.center().y(), m.gapPixels > 0};
}

QString describeOff(const Off& off)
{
    return u"darkness %1 %, gap light %2 %, centre %3 px"_s.arg(off.darkness * 100, 0, 'f', 2)
        .arg(off.gap * 100, 0, 'f', 2)
        .arg(off.centre, 0, 'f', 3);
}

// Within the bounds in light: darkness 1 %, the gap's light 5 % (ISO 10938),
// the centre a tenth of a pixel.
bool exact(const Off& off)
{
    return std::abs(off.darkness) <= 0.01 && std::abs(off.gap) <= 0.05 && std::abs(off.centre) <= 0.1;
}

// The top screen's distance typed, mode I opened, and its "V" clicked down to
// `level`, each ring waited for; Form2's client area.
QRect manualAtLevel(const Program& p, const QRect& topWindow, const QString& distance, int level, double side = 61)
{
    p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(ui::TopNames::kDistance)), distance);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToManual)));
    const QRect manualWindow = p.window(u"Form2"_s);
    RingMeasure last;
    for (int l = 1; l <= level && !manualWindow.isEmpty(); ++l) {
        if (l > 1)
            p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSmaller))); // "V"
        const QRectF box = exactBox(p, manualWindow, distance.toDouble(), side, side, l);
        last = waitForRing(p, manualWindow, [&](const RingMeasure& r) { return nearBox(r, box) && another(r, last); });
    }
    return manualWindow;
}

// The ring of `box` on Form2, once it is shown and is not `before` (of
// another gap or another size): the screenshot and the ring found in it.
struct Shown {
    QImage shot;
    RingMeasure ring;
    bool ok = false;
};
Shown shownRing(const Program& p, const QRect& manualWindow, const QRectF& box, const RingMeasure& before = {})
{
    Shown s;
    s.ok = testing::waitFor([&] {
        s.shot = p.screenshot();
        s.ring = measureRing(s.shot, p.area(manualWindow, e2e::kRingField));
        return nearBox(s.ring, box) && another(s.ring, before);
    });
    return s;
}

// The first RandR output's own profile set from these bytes, or deleted if
// there are none, as a calibration tool sets it (output_profile.py).
bool setOutputProfile(const XServer& x, const QByteArray& profile)
{
    QTemporaryFile file;
    if (!file.open() || file.write(profile) != profile.size() || !file.flush())
        return false;
    QProcess python;
    python.setProcessEnvironment(cleanEnvironment(x.display()));
    QStringList args{qEnvironmentVariable("TAVIMORA_E2E_DIR") + u"/output_profile.py"_s};
    if (!profile.isEmpty())
        args.append(file.fileName());
    python.start(u"/usr/bin/python3"_s, args);
    return python.waitForFinished(testing::deadline(30000)) && python.exitStatus() == QProcess::NormalExit
           && python.exitCode() == 0;
}

} // namespace

Q_DECLARE_METATYPE(Curves)

void TestLight::ringsExactInTheProfilesLight_data()
{
    QTest::addColumn<Curves>("display");
    QTest::newRow("power24") << kPower24;
    QTest::newRow("power18") << kPower18;
    const ToneCurve tv = testing::bt1886(100000); // a TV with a deep black
    QTest::newRow("bt1886") << Curves{tv, tv, tv};
    QTest::newRow("threeCurves") << Curves{1.8, 2.2, 2.4};
}

// Levels 9 to 11 at 150 and 300 cm, each with a vertical and a horizontal
// gap: in the display's light within the bounds; decoded as sRGB, off by
// more than sRGB's own drawing ever is (0.4 % of darkness), so that a
// drawing that ignored the profile fails.
void TestLight::ringsExactInTheProfilesLight()
{
    const Curves display = FETCH(Curves, display);
    x().connection().setRootProperty("_ICC_PROFILE", display.profile());
    double srgbOff = 0, worst = 0, worstGap = 0;
    int rings = 0;
    for (const QString& distance : {u"150"_s, u"300"_s}) {
        Program p(x());
        QVERIFY(p.started());
        const QRect manualWindow = manualAtLevel(p, p.window(u"Form1"_s), distance, 9);
        QVERIFY(!manualWindow.isEmpty());
        RingMeasure last; // the ring shown before: the next is another
        for (int level = 9; level <= 11; ++level) {
            if (level > 9)
                p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSmaller))); // "V"
            const QRectF box = exactBox(p, manualWindow, distance.toDouble(), 61, 61, level);
            bool across[2] = {false, false}; // a vertical gap and a horizontal one
            for (int presentation = 0; !(across[0] && across[1]); ++presentation) {
                QVERIFY2(presentation < 12, "no gap of each orientation in twelve presentations");
                if (presentation > 0)
                    p.click(p.centreOf(manualWindow, e2e::manualControl(ui::ManualNames::kSame))); // "・": another gap
                const Shown shown = shownRing(p, manualWindow, box, last);
                QVERIFY2(shown.ok,
                         qPrintable(u"%1 cm, level %2: "_s.arg(distance).arg(level) + describe(shown.ring, box)));
                last = shown.ring;
                const core::Gap gap = *shown.ring.gap;
                const QImage& shot = shown.shot;
                const Off off = offInLight(shot, box, gap, display.darkness());
                const QString where =
                    u"%1 cm, level %2, gap %3: "_s.arg(distance).arg(level).arg(ringfinder::gapName(gap));
                QVERIFY2(exact(off), qPrintable(where + describeOff(off)));
                worst = std::max(worst, std::abs(off.darkness));
                worstGap = std::max(worstGap, std::abs(off.gap));
                srgbOff += std::abs(offInLight(shot, box, gap, ringfinder::srgbDarkness).darkness);
                ++rings;
                across[core::isVertical(gap) ? 0 : 1] = true;
            }
        }
    }
    srgbOff /= rings;
    qInfo("%d rings: in the display's light darkness off by at most %.2f %%, gap light by %.2f %%; as sRGB darkness "
          "off by %.2f %% on average",
          rings, worst * 100, worstGap * 100, srgbOff * 100);
    QVERIFY2(srgbOff > 0.006, "decoded as sRGB the rings are as dark as sRGB would draw them: the profile was ignored");
}

// Two monitors with profiles of their own: the square measured on the second,
// where its ring is exact in that monitor's light and not the first's.
void TestLight::eachMonitorItsOwnProfile()
{
    const QRect first(0, 0, 1920, 1080), second(1920, 0, 1280, 720);
    e2e::XServer x(QSize(3200, 1080));
    QVERIFY2(x.ok() && x.startWindowManager() && x.splitMonitors({first, second}),
             "Xvfb, openbox or xrandr --setmonitor failed");
    x.connection().setRootProperty("_ICC_PROFILE", kPower24.profile());
    x.connection().setRootProperty("_ICC_PROFILE_1", kPower18.profile());
    Program p(x);
    QVERIFY(p.started());
    testing::waitFor([&] { return p.frame(u"Form1"_s) != p.window(u"Form1"_s); });
    p.moveWindow(u"Form1"_s, second.topLeft() + QPoint(200, 10));
    QVERIFY(testing::waitFor([&] { return second.contains(p.window(u"Form1"_s)); }));
    const QRect topWindow = p.window(u"Form1"_s);
    for (const char* side :
         {ui::TopNames::kHeight, ui::TopNames::kWidth}) // the square measured here, at 96 dpi as the first
        p.typeInto(u"Form1"_s, p.centreOf(topWindow, e2e::topControl(side)), u"61"_s);
    const QRect manualWindow = manualAtLevel(p, topWindow, u"150"_s, 10);
    QVERIFY2(second.intersects(manualWindow), qPrintable(describeRect(manualWindow)));
    const QRectF box = exactBox(p, manualWindow, 150, 61, 61, 10);
    const Shown shown = shownRing(p, manualWindow, box);
    QVERIFY2(shown.ok, qPrintable(describe(shown.ring, box)));
    const Off here = offInLight(shown.shot, box, *shown.ring.gap, kPower18.darkness());
    QVERIFY2(exact(here), qPrintable(u"in the second monitor's light: "_s + describeOff(here)));
    const Off there = offInLight(shown.shot, box, *shown.ring.gap, kPower24.darkness());
    QVERIFY2(std::abs(there.darkness) > 0.02, qPrintable(u"in the first monitor's light: "_s + describeOff(there)));
}

// A profile set while Form2 shows its ring: the same ring drawn again in the
// new light at once; deleted, sRGB's light again.
void TestLight::profileChangedWithTheRingShown()
{
    Program p(x());
    QVERIFY(p.started());
    const QRect manualWindow = manualAtLevel(p, p.window(u"Form1"_s), u"150"_s, 10);
    const QRectF box = exactBox(p, manualWindow, 150, 61, 61, 10);
    const Shown before = shownRing(p, manualWindow, box);
    QVERIFY2(before.ok, qPrintable(describe(before.ring, box)));
    const core::Gap gap = *before.ring.gap;
    QVERIFY2(exact(offInLight(before.shot, box, gap, ringfinder::srgbDarkness)), "the ring in sRGB's light");

    x().connection().setRootProperty("_ICC_PROFILE", kPower18.profile());
    Off off;
    Shown now;
    const bool relit = testing::waitFor([&] {
        now = shownRing(p, manualWindow, box);
        off = offInLight(now.shot, box, gap, kPower18.darkness());
        return now.ok && now.ring.gap == gap && exact(off);
    });
    QVERIFY2(relit, qPrintable(u"in the new light: "_s + describeOff(off)));
    QCOMPARE(now.ring.gap, gap); // drawn again, not presented anew

    // Deleted: the ring as it was, pixel for pixel.
    x().connection().deleteRootProperty("_ICC_PROFILE");
    const QRect ring = box.toAlignedRect().adjusted(-2, -2, 2, 2);
    QVERIFY(testing::waitFor([&] { return p.screenshot().copy(ring) == before.shot.copy(ring); }));
}

// A monitor's RandR output carries a profile of its own: it comes before the
// root's, and set while Form2 shows its ring, the ring is drawn again in it;
// deleted, the root's light again.
void TestLight::outputsOwnProfileFirst()
{
    x().connection().setRootProperty("_ICC_PROFILE", kPower24.profile());
    Program p(x());
    QVERIFY(p.started());
    const QRect manualWindow = manualAtLevel(p, p.window(u"Form1"_s), u"150"_s, 10);
    const QRectF box = exactBox(p, manualWindow, 150, 61, 61, 10);
    const auto exactIn = [&](const Curves& display, Off& off) {
        const Shown now = shownRing(p, manualWindow, box);
        off = offInLight(now.shot, box, *now.ring.gap, display.darkness());
        return now.ok && exact(off);
    };
    Off off;
    QVERIFY2(testing::waitFor([&] { return exactIn(kPower24, off); }), qPrintable(describeOff(off)));
    QVERIFY(setOutputProfile(x(), kPower18.profile()));
    QVERIFY2(testing::waitFor([&] { return exactIn(kPower18, off); }),
             qPrintable(u"in the output's light: "_s + describeOff(off)));
    QVERIFY(setOutputProfile(x(), {}));
    QVERIFY2(testing::waitFor([&] { return exactIn(kPower24, off); }),
             qPrintable(u"in the root's light again: "_s + describeOff(off)));
}

void TestLight::unusableProfilesKeepSrgb_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("format");
    QByteArray random(64 * 1024, '\0');
    QRandomGenerator generator(20261215);
    for (char& c : random)
        c = char(generator.bounded(256));
    const QByteArray tv = kPower24.profile();
    QByteArray printer = tv; // a printer's CMYK profile, as far as its header tells
    printer.replace(12, 4, "prtr").replace(16, 4, "CMYK");
    QTest::newRow("randomBytes") << random << QByteArray("CARDINAL") << 8;
    QTest::newRow("truncated") << tv.left(tv.size() / 2) << QByteArray("CARDINAL") << 8;
    QTest::newRow("printerCmyk") << printer << QByteArray("CARDINAL") << 8;
    QTest::newRow("anotherType") << tv << QByteArray("STRING") << 8;
    QTest::newRow("anotherFormat") << tv << QByteArray("CARDINAL") << 32;
    QByteArray large = tv;
    large.append(16 * 1024 * 1024 - tv.size(), '\0'); // a 2.4 display's profile, 16 MiB long
    QTest::newRow("sixteenMiB") << large << QByteArray("CARDINAL") << 8;
}

// The program keeps sRGB's light and runs on: its ring exact in sRGB's light,
// and it starts as quickly and takes no more memory at its peak than without
// a profile.
void TestLight::unusableProfilesKeepSrgb()
{
    const QByteArray bytes = FETCH(QByteArray, bytes);
    const QByteArray type = FETCH(QByteArray, type);
    const int format = FETCH(int, format);
    struct Run {
        qint64 startMs = 0, peakKiB = 0;
    };
    const auto run = [&](Run& r) {
        QElapsedTimer clock;
        clock.start();
        Program p(x());
        if (!p.started())
            return false;
        r.startMs = clock.elapsed();
        const QRect manualWindow = manualAtLevel(p, p.window(u"Form1"_s), u"150"_s, 10);
        const QRectF box = exactBox(p, manualWindow, 150, 61, 61, 10);
        const Shown shown = shownRing(p, manualWindow, box);
        if (!shown.ok || !exact(offInLight(shown.shot, box, *shown.ring.gap, ringfinder::srgbDarkness)))
            return false;
        QFile status(u"/proc/%1/status"_s.arg(p.pid()));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    r.peakKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return r.peakKiB > 0;
    };
    Run without, with;
    QVERIFY2(run(without), "without a profile");
    x().connection().setRootProperty("_ICC_PROFILE", bytes, type.constData(), format);
    QVERIFY2(run(with), "with the unusable profile");
    qInfo("top screen after %lld ms (%lld without), peak memory %lld KiB (%lld without)", with.startMs, without.startMs,
          with.peakKiB, without.peakKiB);
    QVERIFY2(with.startMs < without.startMs + testing::deadline(1000), "slower to start");
    QVERIFY2(with.peakKiB < without.peakKiB + 4096, "the profile's bytes were held");
}

int e2e::runLight(int argc, char** argv)
{
    TestLight suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_light.moc"
