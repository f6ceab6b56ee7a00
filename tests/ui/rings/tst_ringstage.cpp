#include "core/gap.h"
#include "core/geometry.h"
#include "core/monitor.h"
#include "fakes.h"
#include "profiles.h"
#include "testapp.h"
#include "ui/platform/displaylights.h"
#include "ui/platform/idleworker.h"
#include "ui/platform/monitors.h"
#include "ui/rings/ringpicture.h"
#include "ui/rings/ringstage.h"
#include "ui/wording/sentences.h"

#include <QLabel>
#include <QMoveEvent>
#include <QSignalSpy>
#include <QWidget>

using namespace Qt::StringLiterals;

// A ring stage on a window of its own: what it shows, when it withholds a
// ring and shows it once it may, and that it stops.
class TestRingStage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void presentsOneRingOfTheLevel();
    void withheldUntilBackHome();
    void stoppedPresentsNothing();
    void redrawnInTheNewLight();
    void largerWindowShowsMoreOfALargeRing();
};

namespace {

const ui::ControlRow kRings[] = {
    {"Image1(0)", ui::Kind::Ring, "", 4200, 3000, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Up},
    {"Image1(1)", ui::Kind::Ring, "", 4200, 3000, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Right},
    {"Image1(2)", ui::Kind::Ring, "", 4200, 3000, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Down},
    {"Image1(3)", ui::Kind::Ring, "", 4200, 3000, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Left},
};

// A stage with its own fakes on a shown window of the manual screen's size.
struct Stage {
    core::SquareHome home;
    testing::CountingBeeper beeper;
    core::RandomDirections directions{20261215};
    core::LastGap last;
    ui::IdleWorker worker;
    testing::FakeProfiles profiles;
    ui::DisplayLights lights{profiles};
    QWidget window;
    ui::RingStage stage{&window, kRings, {&home, &beeper, &directions, &worker.pool(), &lights}, last};
    QSignalSpy presented{&stage, &ui::RingStage::presented};
    Stage()
    {
        window.resize(1060, 654);
        window.show();
    }
    // The square measured on the window's monitor, or on one that has gone
    // since; then the window moves, and where its ring stands is judged again.
    void measuredOn(bool here)
    {
        home.measuredOn(testing::squareMonitor(window, here));
        testing::sendMove(window);
    }
    // A ring of `level` at 300 cm on a 61 mm square.
    bool present(int level) { return stage.present({level, {300, 61, 61}, u"300"_s}); }
    ui::RingPicture* picture(core::Gap gap) const
    {
        return testing::child<ui::RingPicture>(&window, qPrintable(u"Image1(%1)"_s.arg(core::quarterTurns(gap))));
    }
    int shownPictures() const
    {
        int shown = 0;
        for (core::Gap gap : core::kGaps)
            shown += picture(gap)->isShown() && picture(gap)->isVisible();
        return shown;
    }
};

} // namespace

void TestRingStage::presentsOneRingOfTheLevel()
{
    Stage s;
    QVERIFY(s.present(3));
    QCOMPARE(s.shownPictures(), 1);
    const core::Gap direction = *s.stage.shownGap();
    QCOMPARE(direction, s.last.gap());
    // The box of level 3 at 300 cm on a 61 mm square at 96 dpi, centred where the design's ring is.
    const ui::RingPicture* ring = s.picture(direction);
    const core::Box box = core::presentationBox({300, 61, 61}, 3);
    QCOMPARE(ring->boxWidth(), float(box.width));
    QCOMPARE(ring->boxLeft(), float(box.left));
    QCOMPARE(s.beeper.count, 1);
    QCOMPARE(s.presented.size(), 1);
    QCOMPARE(s.presented.at(0), (QList<QVariant>{3, u"300"_s}));
    QVERIFY(s.present(3));
    QVERIFY(*s.stage.shownGap() != direction); // never the same gap twice in a row
    QCOMPARE(s.shownPictures(), 1);
    QCOMPARE(s.beeper.count, 2);
}

void TestRingStage::withheldUntilBackHome()
{
    Stage s;
    QVERIFY(s.present(1));
    const core::Gap direction = *s.stage.shownGap();
    // The square was measured on a monitor that has gone since.
    s.measuredOn(false);
    QVERIFY(s.stage.withheld());
    const auto* noRing = testing::child<QLabel>(&s.window, "NoRing");
    QVERIFY(noRing->isVisible());
    QCOMPARE(testing::caption(noRing), ui::sentences::noRing(core::RingPlace::HomeGone, true));
    QVERIFY(!s.stage.shownGap());
    QCOMPARE(s.shownPictures(), 0);
    QVERIFY(!s.present(2)); // waits, unseen, uncounted
    QCOMPARE(s.beeper.count, 1);
    QCOMPARE(s.last.gap(), direction);
    // The square measured here: the waiting presentation is shown at once.
    s.measuredOn(true);
    QVERIFY(!s.stage.withheld());
    QVERIFY(!noRing->isVisible());
    QCOMPARE(s.shownPictures(), 1);
    QCOMPARE(s.beeper.count, 2);
    QCOMPARE(s.presented.size(), 2);
    QCOMPARE(s.presented.at(1).at(0), QVariant(2));
}

void TestRingStage::stoppedPresentsNothing()
{
    Stage s;
    QVERIFY(s.present(1));
    s.measuredOn(false);
    QVERIFY(s.stage.withheld());
    QVERIFY(!s.present(2));
    s.stage.stop(); // the window is going
    s.measuredOn(true);
    QVERIFY(s.stage.withheld());
    QCOMPARE(s.presented.size(), 1);
    QCOMPARE(s.beeper.count, 1);
}

void TestRingStage::redrawnInTheNewLight()
{
    Stage s;
    QVERIFY(s.present(9));
    const core::Gap direction = *s.stage.shownGap();
    const ui::RingPicture* ring = s.picture(direction);
    const qreal dpr = ring->devicePixelRatioF();
    const QImage inSrgb = ring->rendered(dpr);
    s.stage.prepareNow();
    const core::Gap other = core::turned(direction, 1);
    QVERIFY(s.stage.isPrepared(9, other));
    // A TV's profile is set while the ring is shown.
    s.profiles.setProfile(testing::powerLawProfile(2.4f));
    QVERIFY(testing::waitFor([&] { return !ring->key(dpr).light.isSrgb(); }));
    QCOMPARE(s.stage.shownGap(), direction); // the same ring, not another presentation
    QCOMPARE(s.beeper.count, 1);
    QCOMPARE(s.presented.size(), 1);
    const QImage inTvLight = ring->rendered(dpr);
    QVERIFY(inTvLight != inSrgb);
    QCOMPARE(inTvLight, ui::ringImage(ring->key(dpr)));
    // Drawn ahead again, in the new light (what was drawn for sRGB is let go:
    // tst_drawahead). The worker may have done it already.
    s.stage.prepareNow();
    QVERIFY(s.stage.isPrepared(9, other));
    // A profile that cannot be used: sRGB's light again, the ring as it was.
    s.profiles.setProfile("not a profile");
    QVERIFY(testing::waitFor([&] { return ring->key(dpr).light.isSrgb(); }));
    QCOMPARE(ring->rendered(dpr), inSrgb);
    QCOMPARE(s.beeper.count, 1);
    QCOMPARE(s.presented.size(), 1);
}

// A ring larger than its window is drawn only where the window shows it;
// the window grown, the picture grows with it.
void TestRingStage::largerWindowShowsMoreOfALargeRing()
{
    Stage s;
    QVERIFY(s.stage.present({1, {300, 6, 6}, u"300"_s})); // ten times the size of a 61 mm square's
    const ui::RingPicture* ring = s.picture(*s.stage.shownGap());
    QVERIFY(ring->geometry().width() > 0);
    QCOMPARE(ring->geometry().bottom(), s.window.height() - 1); // cut at the window's edge
    const int before = ring->geometry().height();
    s.window.resize(1060, 900);
    QTRY_COMPARE_WITH_TIMEOUT(ring->geometry().bottom(), 899, testing::deadline(5000));
    QVERIFY(ring->geometry().height() > before);
}

QTEST_MAIN(TestRingStage)
#include "tst_ringstage.moc"
