#include "core/settings.h"
#include "fetch.h"
#include "testsupport.h"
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
};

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
    ui::IdleWorker worker;
    QWidget window;
    window.resize(1060, 654);
    ui::DrawAhead ahead(&window, worker.pool());
    ahead.prepareAfter({300, 61, 61}, level, direction);
    ahead.prepareNow();
    for (int l = 0; l <= 12; ++l)
        for (int d = 0; d < 4; ++d) {
            const bool expected = levels.contains(l) && !(l == level && d == direction);
            QVERIFY2(ahead.isPrepared(l, d) == expected,
                     qPrintable(QStringLiteral("level %1 direction %2").arg(l).arg(d)));
        }
}

void TestDrawAhead::newSettingsDrawAfresh()
{
    ui::IdleWorker worker;
    QWidget window;
    window.resize(1060, 654);
    ui::DrawAhead ahead(&window, worker.pool());
    ahead.prepareAfter({300, 61, 61}, 5, 0);
    ahead.prepareNow();
    QVERIFY(ahead.isPrepared(5, 1));
    ahead.prepareAfter({150, 61, 61}, 5, 0); // the distance halved: every ring twice the size
    QVERIFY(!ahead.isPrepared(5, 1));
    ahead.prepareNow();
    QVERIFY(ahead.isPrepared(5, 1));
    QVERIFY(ahead.isPrepared(4, 0));
}

QTEST_MAIN(TestDrawAhead)
#include "tst_drawahead.moc"
