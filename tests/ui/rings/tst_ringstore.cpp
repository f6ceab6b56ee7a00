#include "testapp.h"
#include "ui/platform/idleworker.h"
#include "ui/rings/ringimage.h"
#include "ui/rings/ringstore.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A ring `side` logical pixels across at `left` on a window large enough to show it whole.
ui::RingStore::Key ringOf(core::Gap gap, double left, double side)
{
    const QRectF exact(left, 10.5, side, side);
    return {gap, ui::ringPlace(exact, QRect(0, 0, 30000, 4000)), exact, 1.0};
}

} // namespace

class TestRingStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ringsDrawnAheadOnTheWorker();
    void keptWithinTheBudget();
    void largestRingNeverDrawnAhead();
};

// Rings drawn ahead on the worker are the rings a picture draws. Nothing
// waits for the worker: a ring asked for while it is being drawn is not
// there, its drawing is let go when it comes, and a store that goes with
// rings still to draw goes at once.
void TestRingStore::ringsDrawnAheadOnTheWorker()
{
    ui::IdleWorker worker;
    const QRectF exact(100.25, 80.5, 171.3, 171.3);
    QList<ui::RingStore::Key> keys;
    for (core::Gap gap : core::kGaps)
        keys.append({gap, ui::ringPlace(exact, QRect(0, 0, 760, 680)), exact, 1.0});
    {
        ui::RingStore gone(worker.pool());
        gone.prepare(keys);
    }
    ui::RingStore store(worker.pool());
    store.prepare(keys);
    QVERIFY(store.drawing());
    QVERIFY(store.findOrLetGo(keys[0]).isNull()); // the caller draws it
    QVERIFY(testing::waitFor([&] { return !store.drawing(); }, 20000));
    QVERIFY(!store.contains(keys[0]));
    for (qsizetype i = 1; i < keys.size(); ++i)
        QCOMPARE(store.findOrLetGo(keys[i]), ui::ringImage(keys[i]));
}

// Rings of 700 pixels (490 kB each, a byte a pixel): the first that fit in
// 8 MiB are kept in the order asked, and none after the first that does not.
void TestRingStore::keptWithinTheBudget()
{
    ui::IdleWorker worker;
    ui::RingStore store(worker.pool());
    QList<ui::RingStore::Key> keys;
    for (int i = 0; i < 24; ++i)
        keys.append(ringOf(core::kGaps[std::size_t(i % 4)], 10 + 1000 * i, 699.5));
    QCOMPARE(ui::blankRingImage(keys[0]).sizeInBytes(), 700 * 700);
    store.prepare(keys);
    store.prepareNow();
    QVERIFY(store.bytes() <= 8 * 1024 * 1024);
    for (int i = 0; i < 17; ++i) // 17 x 490 000 bytes fit in 8 388 608; 18 do not
        QVERIFY2(store.contains(keys[i]), qPrintable(u"ring %1 not kept"_s.arg(i)));
    for (int i = 17; i < keys.size(); ++i)
        QVERIFY2(!store.contains(keys[i]), qPrintable(u"ring %1 kept beyond the budget"_s.arg(i)));
}

// A ring whose image passes 2 MiB (1 500 pixels across) is drawn when it is
// shown, never ahead; the smaller rings asked after it still are.
void TestRingStore::largestRingNeverDrawnAhead()
{
    ui::IdleWorker worker;
    ui::RingStore store(worker.pool());
    const QList<ui::RingStore::Key> keys{ringOf(core::Gap::Up, 10, 1499.5), ringOf(core::Gap::Right, 2000, 1400.5),
                                         ringOf(core::Gap::Down, 4000, 171.3)};
    store.prepare(keys);
    store.prepareNow();
    QVERIFY(!store.contains(keys[0]));
    QVERIFY(store.contains(keys[1])); // 1.96 MB
    QVERIFY(store.contains(keys[2]));
}

QTEST_MAIN(TestRingStore)
#include "tst_ringstore.moc"
