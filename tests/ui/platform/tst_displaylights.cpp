#include "fakes.h"
#include "profiles.h"
#include "testapp.h"
#include "ui/platform/displaylights.h"
#include "ui/platform/monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

// Each monitor's light, read from its profile once per change.
class TestDisplayLights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void readOncePerChange();
};

void TestDisplayLights::readOncePerChange()
{
    testing::FakeProfiles profiles;
    profiles.setProfile(testing::powerLawProfile(2.4f));
    ui::DisplayLights lights(profiles);
    QSignalSpy changed(&lights, &ui::DisplayLights::changed);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const images::DisplayLight tv = lights.lightOf(screen);
    QVERIFY(!tv.isSrgb());
    QCOMPARE(lights.lightOf(ui::monitorOf(screen)), tv); // the monitor as the square's home keeps it
    QCOMPARE(profiles.profilesRead(), 1);

    // A desktop that sets a profile in several steps: one change is told, and the profile read once again.
    profiles.setProfile(testing::powerLawProfile(1.8f));
    profiles.setProfile(testing::powerLawProfile(1.8f));
    QVERIFY(changed.wait());
    QCOMPARE(changed.size(), 1);
    QVERIFY(lights.lightOf(screen) != tv);
    QVERIFY(!lights.lightOf(screen).isSrgb());
    QCOMPARE(profiles.profilesRead(), 2);

    // Gone, or a monitor not present: sRGB.
    profiles.setProfile({});
    QVERIFY(changed.wait());
    QVERIFY(lights.lightOf(screen).isSrgb());
    core::Monitor elsewhere = ui::monitorOf(screen);
    elsewhere.name = QStringLiteral("unplugged");
    elsewhere.place.translate(100000, 0);
    QVERIFY(lights.lightOf(elsewhere).isSrgb());
}

QTEST_MAIN(TestDisplayLights)
#include "tst_displaylights.moc"
