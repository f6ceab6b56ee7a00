#include "core/geometry.h"
#include "core/settings.h"
#include "fetch.h"
#include "profiles.h"
#include "testapp.h"
#include "ui/platform/idleworker.h"
#include "ui/rings/drawahead.h"

#include <QWidget>

// After a presentation, the rings the next one can show are drawn ahead:
// the other three directions at its level, all four one level either side.
class TestDrawAhead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void ringsAroundThePresentation_data();
    void ringsAroundThePresentation();
    void newSettingsDrawAfresh();
    void anotherLightDrawsAfresh();
};

namespace {

// Drawing ahead for a window of the manual screen's size.
struct Ahead {
    ui::IdleWorker worker;
    QWidget window;
    ui::DrawAhead ahead{&window, worker.pool()};
    Ahead() { window.resize(1060, 654); }
    // After the ring of the gap in place `k` (0 up to 3 left) was shown at `level`.
    void after(const core::Settings& settings, int level, int k, const images::DisplayLight& light = {})
    {
        ahead.prepareAfter(settings, level, core::presentationBox(settings, level), *core::gapAt(k), light);
    }
    bool prepared(int level, int k) const { return ahead.isPrepared(level, *core::gapAt(k)); }
};

} // namespace

void TestDrawAhead::ringsAroundThePresentation_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<int>>("levels"); // drawn ahead, all four directions but the one shown
    QTest::newRow("the largest ring: none larger") << 1 << 2 << QList<int>{1, 2};
    QTest::newRow("between") << 6 << 0 << QList<int>{5, 6, 7};
    QTest::newRow("the smallest ring: none smaller") << 11 << 3 << QList<int>{10, 11};
}

void TestDrawAhead::ringsAroundThePresentation()
{
    QFETCH(int, level);
    QFETCH(int, direction);
    QFETCH(QList<int>, levels);
    Ahead a;
    ui::DrawAhead& ahead = a.ahead;
    a.after({300, 61, 61}, level, direction);
    ahead.prepareNow();
    for (int l = 0; l <= 12; ++l)
        for (int d = 0; d < 4; ++d) {
            const bool expected = levels.contains(l) && !(l == level && d == direction);
            QVERIFY2(a.prepared(l, d) == expected, qPrintable(QStringLiteral("level %1 direction %2").arg(l).arg(d)));
        }
}

void TestDrawAhead::newSettingsDrawAfresh()
{
    Ahead a;
    ui::DrawAhead& ahead = a.ahead;
    a.after({300, 61, 61}, 5, 0);
    ahead.prepareNow();
    QVERIFY(a.prepared(5, 1));
    a.after({150, 61, 61}, 5, 0); // the distance halved: every ring twice the size
    QVERIFY(!a.prepared(5, 1));
    ahead.prepareNow();
    QVERIFY(a.prepared(5, 1));
    QVERIFY(a.prepared(4, 0));
}

void TestDrawAhead::anotherLightDrawsAfresh()
{
    Ahead a;
    ui::DrawAhead& ahead = a.ahead;
    a.after({300, 61, 61}, 5, 0);
    ahead.prepareNow();
    QVERIFY(ahead.store()->bytes() > 0);
    const images::DisplayLight tv = *images::DisplayLight::fromProfile(testing::powerLawProfile(2.4f));
    ahead.relight(tv, core::Gap::Up);
    QCOMPARE(ahead.store()->bytes(), 0); // nothing drawn for sRGB is kept
    QVERIFY(!a.prepared(5, 1));
    ahead.prepareNow();
    for (int d = 1; d < 4; ++d)
        QVERIFY(a.prepared(5, d));
    QVERIFY(a.prepared(4, 0));
    // The same light again changes nothing.
    const qsizetype bytes = ahead.store()->bytes();
    ahead.relight(tv, core::Gap::Up);
    QCOMPARE(ahead.store()->bytes(), bytes);
}

QTEST_MAIN(TestDrawAhead)
#include "tst_drawahead.moc"
