#include "ui/ringimage.h"
#include "ui/ringstore.h"
#include "testsupport.h"

using namespace Qt::StringLiterals;

class TestRingStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ringsDrawnAheadOnTheWorker();
};

// Rings drawn ahead on the worker are the rings a picture draws. Nothing
// waits for the worker: a ring asked for while it is being drawn is not
// there, its drawing is let go when it comes, and a store that goes with
// rings still to draw goes at once.
void TestRingStore::ringsDrawnAheadOnTheWorker()
{
    const QRectF exact(100.25, 80.5, 171.3, 171.3);
    QList<ui::RingStore::Key> keys;
    for (int direction = 0; direction < 4; ++direction)
        keys.append({direction, ui::ringPlace(exact, QRect(0, 0, 760, 680)), exact, 1.0});
    {
        ui::RingStore gone(ui::idleWorker());
        gone.prepare(keys);
    }
    ui::RingStore store(ui::idleWorker());
    store.prepare(keys);
    QVERIFY(store.drawing());
    QVERIFY(store.find(keys[0]).isNull()); // the caller draws it
    QVERIFY(testing::waitFor([&] { return !store.drawing(); }, 20000));
    QVERIFY(!store.contains(keys[0]));
    for (qsizetype i = 1; i < keys.size(); ++i)
        QCOMPARE(store.find(keys[i]), ui::renderRing(keys[i]));
}

QTEST_MAIN(TestRingStore)
#include "tst_ringstore.moc"
