/*
 * Checks how a ring's place is judged against the monitor its square was measured on. A
 * core::SquareHome is told that monitor by measuredOn, and placeOf then compares it with the
 * monitors under the window and those present. The table uses a fresh object for each row; the
 * last test keeps one object through two measurements, where the order of calls matters.
 */
#include "core/monitor.h"
#include "fetch.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using core::Monitor;
using core::RingPlace;

Q_DECLARE_METATYPE(Monitor)

namespace {

// A PC monitor and a TV beside it, as the platform describes them.
const Monitor kPc{u"HDMI-1"_s, {0, 0, 1920, 1080}, {1920, 1080}, 1, 96, {508, 286}};
const Monitor kTv{u"HDMI-2"_s, {1920, 0, 1280, 720}, {1280, 720}, 1, 96, {1110, 625}};

// Takes the monitor by value, so a row gets a changed copy and the shared kPc and kTv stay as they
// are.
Monitor with(Monitor m, const std::function<void(Monitor&)>& change)
{
    change(m);
    return m;
}

} // namespace

class TestMonitor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeOf_data();
    void placeOf();
    void typedAgainOnTheNewMonitor();
};

void TestMonitor::placeOf_data()
{
    QTest::addColumn<Monitor>("home");
    QTest::addColumn<QList<Monitor>>("under");
    QTest::addColumn<QList<Monitor>>("present");
    // The enum travels as int, so Monitor is the one type here that is declared to the meta-type
    // system above.
    QTest::addColumn<int>("place");
    const QList<Monitor> both{kPc, kTv};
    QTest::newRow("the same monitor") << kPc << QList{kPc} << both << int(RingPlace::Home);
    QTest::newRow("measured on the TV, shown there") << kTv << QList{kTv} << both << int(RingPlace::Home);
    QTest::newRow("another monitor") << kPc << QList{kTv} << both << int(RingPlace::OtherMonitor);
    QTest::newRow("the other way round") << kTv << QList{kPc} << both << int(RingPlace::OtherMonitor);
    QTest::newRow("across two") << kPc << both << both << int(RingPlace::AcrossMonitors);
    const Monitor lower = with(kPc, [](Monitor& m) {
        m.resolution = {1280, 720};
        m.place = {0, 0, 1280, 720};
    });
    QTest::newRow("resolution changed") << kPc << QList{lower} << QList{lower, kTv} << int(RingPlace::ModeChanged);
    // The resolution stays 1920 x 1080 while the place shrinks to 1920 / 1.25 = 1536 by 1080 /
    // 1.25 = 864.
    const Monitor scaled = with(kPc, [](Monitor& m) {
        m.scale = 1.25;
        m.place = {0, 0, 1536, 864};
    });
    QTest::newRow("scale changed") << kPc << QList{scaled} << QList{scaled, kTv} << int(RingPlace::ModeChanged);
    const Monitor dpi = with(kPc, [](Monitor& m) { m.dpi = 120; });
    QTest::newRow("logical dpi changed") << kPc << QList{dpi} << QList{dpi, kTv} << int(RingPlace::ModeChanged);
    // The window stands on the PC monitor as in "the other way round"; only the TV's absence from
    // the present list makes this HomeGone and not OtherMonitor.
    QTest::newRow("TV unplugged, window fell back") << kTv << QList{kPc} << QList{kPc} << int(RingPlace::HomeGone);
    // moveTo keeps the rectangle's size. The name still matches, so a new position alone must not
    // count as a changed mode.
    const Monitor movedTv = with(kTv, [](Monitor& m) { m.place.moveTo(-1280, 0); });
    QTest::newRow("TV arranged to the left, same mode")
        << kTv << QList{movedTv} << QList{kPc, movedTv} << int(RingPlace::Home);
    // With both names empty, a match by name would take the two for one monitor; their corners,
    // 0,0 and 1920,0, tell them apart.
    const Monitor nameless = with(kPc, [](Monitor& m) { m.name.clear(); });
    const Monitor namelessTv = with(kTv, [](Monitor& m) { m.name.clear(); });
    QTest::newRow("no names: known by place")
        << nameless << QList{nameless} << QList{nameless, namelessTv} << int(RingPlace::Home);
    QTest::newRow("no names: another place")
        << nameless << QList{namelessTv} << QList{nameless, namelessTv} << int(RingPlace::OtherMonitor);
}

void TestMonitor::placeOf()
{
    core::SquareHome home;
    home.measuredOn(FETCH(Monitor, home));
    QCOMPARE(int(home.placeOf(FETCH(QList<Monitor>, under), FETCH(QList<Monitor>, present))), FETCH(int, place));
}

void TestMonitor::typedAgainOnTheNewMonitor()
{
    core::SquareHome home;
    QCOMPARE(home.placeOf({kTv}, {kPc, kTv}), RingPlace::Home); // nothing known yet
    home.measuredOn(kPc);
    QCOMPARE(home.placeOf({kTv}, {kPc, kTv}), RingPlace::OtherMonitor);
    home.measuredOn(kTv); // the sides typed again with the square on the TV
    QCOMPARE(home.placeOf({kTv}, {kPc, kTv}), RingPlace::Home);
    // A new measurement replaces the old home and does not add a second, so the PC monitor is now
    // the other one.
    QCOMPARE(home.placeOf({kPc}, {kPc, kTv}), RingPlace::OtherMonitor);
}

QTEST_GUILESS_MAIN(TestMonitor)
#include "tst_monitor.moc"
