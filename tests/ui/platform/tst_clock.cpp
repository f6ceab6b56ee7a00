#include "testapp.h"
#include "ui/platform/clock.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void systemTimersArePrecise();
};

// Coarse timers may tick 5 % early or late: the delays and the presentation interval must not.
void TestClock::systemTimersArePrecise()
{
    ui::SystemClock clock;
    QObject screen;
    ui::Timer* timer = clock.makeTimer(&screen);
    QCOMPARE(timer->parent(), &screen); // it dies with its screen
    timer->start(100);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 100);
    auto* qtTimer = timer->findChild<QTimer*>();
    QVERIFY(qtTimer);
    QCOMPARE(qtTimer->timerType(), Qt::PreciseTimer);
    timer->stop();
    QVERIFY(!timer->isActive());

    // It fires, and never early.
    QSignalSpy fired(timer, &ui::Timer::timeout);
    QElapsedTimer elapsed;
    elapsed.start();
    timer->start(100);
    QVERIFY(fired.wait(testing::deadline(5000)));
    // To the millisecond, which is what Windows's timers keep (a coarse timer is 5 ms early).
    QVERIFY2(elapsed.nsecsElapsed() >= 99'000'000, qPrintable(u"fired after %1 ms"_s.arg(elapsed.elapsed())));
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
