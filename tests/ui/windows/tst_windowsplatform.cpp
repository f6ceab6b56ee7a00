// The Windows build's own platform parts, against fakes of the Win32 calls
// they make and, under Wine, against the calls themselves.
#include "harness.h"
#include "images/displaylight.h"
#include "profiles.h"
#include "ui/windows/iccprofiles.h"
#include "ui/windows/threadawake.h"

#include <QColorSpace>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>
#include <windows.h>
// needs windows.h before it
#include <icm.h>

using namespace Qt::StringLiterals;
using testing::click;

namespace {

// Every state the program asked SetThreadExecutionState for, in order.
std::vector<EXECUTION_STATE> statesAsked;

EXECUTION_STATE WINAPI fakeSetState(EXECUTION_STATE state)
{
    statesAsked.push_back(state);
    return ES_CONTINUOUS;
}

constexpr EXECUTION_STATE kAwake = ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED;

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

class TestWindowsPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screenHeldAndReleasedOnEveryPath();
    void profileFiles_data();
    void profileFiles();
    void profileOfEachMonitor();
    void changeHeardFromWindowsMessages();
    void profileWindowsReports();
};

// A mode screen holds the display and the system; back to the top screen by
// its button, by the close box and by ＥＮＤ, they are let go; switching
// modes keeps the hold without letting go in between.
void TestWindowsPlatform::screenHeldAndReleasedOnEveryPath()
{
    statesAsked.clear();
    ui::windows::ThreadAwake awake(&fakeSetState);
    testing::Harness h(20261213, &awake);
    h.app.start();
    QVERIFY(statesAsked.empty());
    click(h.app.top(), ui::TopNames::kToMeasurement);
    QCOMPARE(statesAsked, std::vector<EXECUTION_STATE>{kAwake});
    for (int i = 0; i < 3; ++i) {
        ui::ModeScreen* screen = h.app.modeScreen();
        click(screen, ui::ModeNames::kToOtherMode); // the other mode
        QTRY_VERIFY(h.app.modeScreen() && h.app.modeScreen() != screen);
    }
    QCOMPARE(statesAsked, std::vector<EXECUTION_STATE>{kAwake});
    click(h.app.modeScreen(), ui::ModeNames::kBackToTop); // back to the top screen
    QTRY_VERIFY(!h.app.modeScreen());
    QCOMPARE(statesAsked, (std::vector<EXECUTION_STATE>{kAwake, ES_CONTINUOUS}));
    click(h.app.top(), ui::TopNames::kToManual);
    h.app.modeScreen()->close(); // the close box
    QTRY_VERIFY(!h.app.modeScreen());
    QCOMPARE(statesAsked, (std::vector<EXECUTION_STATE>{kAwake, ES_CONTINUOUS, kAwake, ES_CONTINUOUS}));
    click(h.app.top(), ui::TopNames::kToMeasurement);
    h.app.endProgram(); // ＥＮＤ
    QCOMPARE(statesAsked,
             (std::vector<EXECUTION_STATE>{kAwake, ES_CONTINUOUS, kAwake, ES_CONTINUOUS, kAwake, ES_CONTINUOUS}));
}

void TestWindowsPlatform::profileFiles_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<bool>("read");
    const QByteArray srgb = QColorSpace(QColorSpace::SRgb).iccProfile();
    QByteArray notAProfile = srgb;
    notAProfile.replace(36, 4, "xxxx");
    QTest::newRow("a profile") << srgb << qsizetype(4096) << true;
    QTest::newRow("a profile of exactly the limit") << srgb << srgb.size() << true;
    QTest::newRow("none") << QByteArray() << qsizetype(4096) << false;
    QTest::newRow("not a profile") << notAProfile << qsizetype(4096) << false;
    QTest::newRow("shorter than a header") << srgb.left(100) << qsizetype(4096) << false;
    QTest::newRow("too large") << srgb << srgb.size() - 1 << false;
}

void TestWindowsPlatform::profileFiles()
{
    QFETCH(QByteArray, contents);
    QFETCH(qsizetype, limit);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"モニター.icm"_s);
    if (!contents.isEmpty())
        QVERIFY(writeFile(path, contents));
    QCOMPARE(ui::windows::profileFile(path, limit), read ? contents : QByteArray());
}

// Each monitor's profile is the file Windows associates with its device; a
// broken profile read whole is left for the light to refuse.
void TestWindowsPlatform::profileOfEachMonitor()
{
    QTemporaryDir dir;
    const QString gamma22 = dir.filePath(u"gamma22.icc"_s);
    QVERIFY(writeFile(gamma22, testing::powerLawProfile(2.2f)));
    QList<const QScreen*> asked;
    const ui::windows::IccProfiles profiles([&](const QScreen* screen) {
        asked.append(screen);
        return gamma22;
    });
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QByteArray profile = profiles.displayProfile(screen, images::DisplayLight::kLargestProfile);
    QCOMPARE(asked, QList<const QScreen*>{screen});
    QCOMPARE(profile, testing::powerLawProfile(2.2f));
    QVERIFY(images::DisplayLight::fromProfile(profile).has_value());
    QCOMPARE(profiles.displayProfile(nullptr, images::DisplayLight::kLargestProfile), QByteArray());
    // A file that says it is a profile, and is not one: read, and refused by the light (sRGB).
    QByteArray broken = testing::powerLawProfile(2.2f);
    broken.replace(128, broken.size() - 128, QByteArray(broken.size() - 128, '\xff'));
    QVERIFY(writeFile(gamma22, broken));
    QCOMPARE(profiles.displayProfile(screen, images::DisplayLight::kLargestProfile), broken);
    QVERIFY(!images::DisplayLight::fromProfile(broken).has_value());
    const ui::windows::IccProfiles none([](const QScreen*) { return QString(); });
    QCOMPARE(none.displayProfile(screen, images::DisplayLight::kLargestProfile), QByteArray());
}

// The display settings changed: told once for each message, through the
// program's own message loop.
void TestWindowsPlatform::changeHeardFromWindowsMessages()
{
    ui::windows::IccProfiles profiles([](const QScreen*) { return QString(); });
    int told = 0;
    profiles.watchDisplayProfiles([&] { ++told; });
    QVERIFY(PostThreadMessageW(GetCurrentThreadId(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080)));
    QTRY_COMPARE(told, 1);
    // WM_SETTINGCHANGE is only ever sent, never posted; another message is not heard.
    QVERIFY(PostThreadMessageW(GetCurrentThreadId(), WM_TIMECHANGE, 0, 0));
    QVERIFY(PostThreadMessageW(GetCurrentThreadId(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080)));
    QTRY_COMPARE(told, 2);
    QCoreApplication::processEvents();
    QCOMPARE(told, 2);
    // A later watcher takes the place of the first.
    int second = 0;
    profiles.watchDisplayProfiles([&] { ++second; });
    QVERIFY(PostThreadMessageW(GetCurrentThreadId(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080)));
    QTRY_COMPARE(second, 1);
    QCOMPARE(told, 2);
}

// The sRGB profile Windows (or Wine) keeps as its standard, which it gives a
// display without a profile of its own: read, and a light whose rings are
// those of a monitor without a profile, pixel for pixel. And what it
// associates with the first display, where the tests have one.
void TestWindowsPlatform::profileWindowsReports()
{
    wchar_t standard[MAX_PATH + 1] = {};
    DWORD size = sizeof standard;
    constexpr LCSCSTYPE kSrgb = 0x73524742; // LCS_sRGB, the characters "sRGB"
    QVERIFY(GetStandardColorSpaceProfileW(nullptr, kSrgb, standard, &size));
    const QByteArray srgb =
        ui::windows::profileFile(QString::fromWCharArray(standard), images::DisplayLight::kLargestProfile);
    QVERIFY2(!srgb.isEmpty(), qPrintable(QString::fromWCharArray(standard)));
    const std::optional<images::DisplayLight> light = images::DisplayLight::fromProfile(srgb);
    QVERIFY2(light, "Windows's own sRGB profile is not one the rings can be drawn in");
    for (int i = 0; i <= 1000; ++i)
        QCOMPARE(light->pixelFor(i / 1000.0), images::DisplayLight().pixelFor(i / 1000.0));
    const QString first = ui::windows::associatedProfile(u"\\\\.\\DISPLAY1"_s);
    qInfo("the first display's profile: %s", qPrintable(first.isEmpty() ? u"none (no display)"_s : first));
    if (!first.isEmpty())
        QVERIFY(!ui::windows::profileFile(first, images::DisplayLight::kLargestProfile).isEmpty());
}

QTEST_MAIN(TestWindowsPlatform)
#include "tst_windowsplatform.moc"
