#include "core/geometry.h"
#include "core/monitor.h"
#include "testapp.h"
#include "ui/rings/truesizeguard.h"
#include "ui/wording/sentences.h"

#include <QLabel>
#include <QSignalSpy>
#include <QWidget>

using namespace Qt::StringLiterals;

// Where a ring may be shown: judged when its box changes and when the window
// or a monitor moves, with NoRing saying why not.
class TestTrueSizeGuard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void judgedAgainOnlyWhenSomethingMoves();
    void stoppedJudgesNoMore();
};

namespace {

const core::Box kBox = core::presentationBox({300, 61, 61}, 1);

struct Guard {
    core::SquareHome home;
    QWidget window;
    ui::TrueSizeGuard guard{&window, home};
    QSignalSpy withholding{&guard, &ui::TrueSizeGuard::withholdingChanged};
    QSignalSpy allowed{&guard, &ui::TrueSizeGuard::allowedAfterMove};
    Guard()
    {
        window.resize(1060, 654);
        window.show();
    }
    // The square measured on the window's monitor, or on one that has gone since.
    void measuredOn(bool here) { home.measuredOn(testing::squareMonitor(window, here)); }
    void moved() { testing::sendMove(window); }
    const QLabel* noRing() const { return testing::child<QLabel>(&window, "NoRing"); }
};

} // namespace

void TestTrueSizeGuard::judgedAgainOnlyWhenSomethingMoves()
{
    Guard g;
    g.measuredOn(true);
    QVERIFY(g.guard.allows(kBox));
    QVERIFY(!g.guard.withholding());
    QVERIFY(!g.noRing()->isVisible());
    // The home changes, but nothing moves: the same box stands where it stood.
    g.measuredOn(false);
    QVERIFY(g.guard.allows(kBox));
    QCOMPARE(g.withholding.size(), 0);
    // Another box is judged afresh.
    const core::Box smaller = core::presentationBox({300, 61, 61}, 2);
    QVERIFY(!g.guard.allows(smaller));
    QVERIFY(g.guard.withholding());
    QCOMPARE(g.withholding.size(), 1);
    QCOMPARE(g.withholding.at(0).at(0), QVariant(true));
    QVERIFY(g.noRing()->isVisible());
    QCOMPARE(testing::caption(g.noRing()), ui::sentences::noRing(core::RingPlace::HomeGone, true));
    QCOMPARE(g.allowed.size(), 0);
    // Measured here again, and the window moves: the box may be shown.
    g.measuredOn(true);
    g.moved();
    QVERIFY(testing::waitFor([&] { return g.allowed.size() == 1; }));
    QVERIFY(!g.guard.withholding());
    QCOMPARE(g.withholding.size(), 2);
    QCOMPARE(g.withholding.at(1).at(0), QVariant(false));
    QVERIFY(!g.noRing()->isVisible());
}

void TestTrueSizeGuard::stoppedJudgesNoMore()
{
    Guard g;
    g.measuredOn(true);
    QVERIFY(g.guard.allows(kBox));
    g.guard.stop(); // the window is going
    g.measuredOn(false);
    g.moved();
    QCoreApplication::processEvents();
    QVERIFY(!g.guard.withholding());
    QCOMPARE(g.withholding.size(), 0);
    QCOMPARE(g.allowed.size(), 0);
}

QTEST_MAIN(TestTrueSizeGuard)
#include "tst_truesizeguard.moc"
