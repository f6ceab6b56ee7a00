#include "core/monitor.h"
#include "fakes.h"
#include "profiles.h"
#include "testapp.h"
#include "ui/platform/displaylights.h"
#include "ui/platform/monitors.h"
#include "ui/rings/stagelight.h"

#include <QSignalSpy>
#include <QWidget>

// The light a stage draws in: looked up at its first use, told again only
// when a profile changes it.
class TestStageLight : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void lookedUpOnceThenToldOfChanges();
};

void TestStageLight::lookedUpOnceThenToldOfChanges()
{
    core::SquareHome home;
    testing::FakeProfiles profiles;
    ui::DisplayLights lights{profiles};
    QWidget window;
    window.show();
    home.measuredOn(ui::monitorOf(window.screen()));
    ui::StageLight light(&window, home, lights);
    QSignalSpy changed(&light, &ui::StageLight::changed);
    // Before its first use a profile change looks nothing up.
    profiles.setProfile(testing::powerLawProfile(2.4f));
    QCoreApplication::processEvents();
    QCOMPARE(changed.size(), 0);
    const int reads = profiles.profilesRead();
    QVERIFY(!light.light().isSrgb());
    QVERIFY(profiles.profilesRead() <= reads + 1);
    // At every later use, nothing is read.
    const int afterFirst = profiles.profilesRead();
    for (int i = 0; i < 3; ++i)
        QVERIFY(!light.light().isSrgb());
    QCOMPARE(profiles.profilesRead(), afterFirst);
    // Another profile: told once, with the new light.
    profiles.setProfile("not a profile");
    QVERIFY(testing::waitFor([&] { return changed.size() == 1; }));
    QVERIFY(light.light().isSrgb());
    QVERIFY(changed.at(0).at(0).value<images::DisplayLight>().isSrgb());
    // The same light again: nothing to tell.
    profiles.setProfile("still not a profile");
    QCoreApplication::processEvents();
    QCOMPARE(changed.size(), 1);
}

QTEST_MAIN(TestStageLight)
#include "tst_stagelight.moc"
