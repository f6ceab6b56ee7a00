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
Q_DECLARE_METATYPE(core::Gap)

class TestDrawAhead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void ringsAroundThePresentation_data();
    void ringsAroundThePresentation();
    void newSettingsDrawAfresh();
    void anotherLightDrawsAfresh();
    void eachRingShownIsDrawnAheadForTheNext();
};

namespace {

// Drawing ahead for a window of the manual screen's size.
struct Ahead {
    ui::IdleWorker worker;
    QWidget window;
    ui::DrawAhead ahead{&window, worker.pool()};
    Ahead() { window.resize(1060, 654); }
    // After the ring of the gap in place `k` (0 up to 3 left) was shown at `level`.
    void after(const core::Settings& settings, int level, core::Gap gap, const images::DisplayLight& light = {})
    {
        ahead.prepareAfter(settings, level, core::presentationBox(settings, level), gap, light);
    }
    bool prepared(int level, core::Gap gap) const { return ahead.isPrepared(level, gap); }
};

} // namespace

void TestDrawAhead::ringsAroundThePresentation_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<core::Gap>("gap");
    QTest::addColumn<QList<int>>("levels"); // drawn ahead, all four gaps but the one shown
    QTest::newRow("the largest ring: none larger") << 1 << core::Gap::Down << QList<int>{1, 2};
    QTest::newRow("between") << 6 << core::Gap::Up << QList<int>{5, 6, 7};
    QTest::newRow("the smallest ring: none smaller") << 11 << core::Gap::Left << QList<int>{10, 11};
}

void TestDrawAhead::ringsAroundThePresentation()
{
    QFETCH(int, level);
    QFETCH(core::Gap, gap);
    QFETCH(QList<int>, levels);
    Ahead a;
    ui::DrawAhead& ahead = a.ahead;
    a.after({300, 61, 61}, level, gap);
    ahead.prepareNow();
    for (int l = 0; l <= 12; ++l)
        for (core::Gap g : core::kGaps) {
            const bool expected = levels.contains(l) && !(l == level && g == gap);
            QVERIFY2(a.prepared(l, g) == expected,
                     qPrintable(QStringLiteral("level %1 gap %2").arg(l).arg(core::quarterTurns(g))));
        }
}

void TestDrawAhead::newSettingsDrawAfresh()
{
    Ahead a;
    ui::DrawAhead& ahead = a.ahead;
    a.after({300, 61, 61}, 5, core::Gap::Up);
    ahead.prepareNow();
    QVERIFY(a.prepared(5, core::Gap::Right));
    a.after({150, 61, 61}, 5, core::Gap::Up); // the distance halved: every ring twice the size
    QVERIFY(!a.prepared(5, core::Gap::Right));
    ahead.prepareNow();
    QVERIFY(a.prepared(5, core::Gap::Right));
    QVERIFY(a.prepared(4, core::Gap::Up));
}

void TestDrawAhead::anotherLightDrawsAfresh()
{
    Ahead a;
    ui::DrawAhead& ahead = a.ahead;
    a.after({300, 61, 61}, 5, core::Gap::Up);
    ahead.prepareNow();
    QVERIFY(ahead.store()->bytes() > 0);
    const images::DisplayLight tv = *images::DisplayLight::fromProfile(testing::powerLawProfile(2.4f));
    ahead.relight(tv, core::Gap::Up);
    QCOMPARE(ahead.store()->bytes(), 0); // nothing drawn for sRGB is kept
    QVERIFY(!a.prepared(5, core::Gap::Right));
    ahead.prepareNow();
    for (core::Gap g : {core::Gap::Right, core::Gap::Down, core::Gap::Left})
        QVERIFY(a.prepared(5, g));
    QVERIFY(a.prepared(4, core::Gap::Up));
    // The same light again changes nothing.
    const qsizetype bytes = ahead.store()->bytes();
    ahead.relight(tv, core::Gap::Up);
    QCOMPARE(ahead.store()->bytes(), bytes);
}

// Another ring of the same level: the one shown before, which its picture
// drew itself, is drawn ahead now, so that a later presentation of its gap
// finds it; once all are kept, presentations at that level draw nothing more.
void TestDrawAhead::eachRingShownIsDrawnAheadForTheNext()
{
    Ahead a;
    ui::DrawAhead& ahead = a.ahead;
    a.after({300, 61, 61}, 5, core::Gap::Up);
    ahead.prepareNow();
    QTRY_VERIFY(!ahead.store()->drawing()); // what the worker had begun has come back
    QVERIFY(!a.prepared(5, core::Gap::Up)); // on the screen, drawn by its picture
    a.after({300, 61, 61}, 5, core::Gap::Right);
    ahead.prepareNow();
    for (core::Gap gap : core::kGaps)
        QVERIFY2(a.prepared(5, gap), qPrintable(QString::number(core::quarterTurns(gap))));
    QTRY_VERIFY(!ahead.store()->drawing()); // what the worker had begun has come back
    const qsizetype bytes = ahead.store()->bytes();
    a.after({300, 61, 61}, 5, core::Gap::Down);
    QVERIFY(!ahead.store()->drawing());
    QCOMPARE(ahead.store()->bytes(), bytes);
}

QTEST_MAIN(TestDrawAhead)
#include "tst_drawahead.moc"
