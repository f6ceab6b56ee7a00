// The printer's follower: each page sent as it comes, even while another is
// followed; each word told on the interactive thread; a page its print
// system holds told as unconfirmed; an end that does not wait for the next
// look, nor for good on a held page, after which nothing is told and pages
// not yet sent are dropped.
#include "testapp.h"
#include "ui/printing/printfollower.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;
using core::PrintOutcome;
using ui::PrintFollower;
using Word = PrintFollower::Word;

namespace {

struct Told {
    QList<PrintOutcome> outcomes;
    QList<QString> reasons;
    bool offThread = false;
};

ui::PrintSink::Outcome into(Told& told)
{
    return [&told](PrintOutcome outcome, const QString& reason) {
        told.offThread |= QThread::currentThread() != qApp->thread();
        told.outcomes.append(outcome);
        told.reasons.append(reason);
    };
}

// A send that goes no further, with its word.
PrintFollower::Send saying(const Word& word)
{
    return [word]() -> std::variant<PrintFollower::Look, Word> { return word; };
}

// A look that never has a word: the job goes on for ever.
PrintFollower::Look forEver(std::atomic<int>& looks)
{
    return [&looks](qint64) -> std::optional<Word> {
        ++looks;
        return std::nullopt;
    };
}

} // namespace

class TestPrintFollower : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachPageSentAsItComes();
    void endsWithoutWaiting();
    void heldPageToldAndLeftAtTheEnd();
};

void TestPrintFollower::eachPageSentAsItComes()
{
    // Looks an hour apart: the second page must not wait for the first's next look.
    PrintFollower follower(std::chrono::hours(1));
    std::atomic<int> looks = 0;
    Told first, second, third;
    follower.hand([&]() -> std::variant<PrintFollower::Look, Word> { return forEver(looks); }, into(first));
    QTRY_COMPARE_WITH_TIMEOUT(looks.load(), 1, testing::deadline(5000)); // looked at once, when sent
    follower.hand(saying({PrintOutcome::Refused, u"stopped"_s}), into(second));
    std::atomic<int> secondLooks = 0;
    follower.hand(
        [&]() -> std::variant<PrintFollower::Look, Word> {
            return [&secondLooks](qint64) -> std::optional<Word> {
                ++secondLooks;
                return Word{PrintOutcome::Printed, {}};
            };
        },
        into(third));
    QTRY_COMPARE_WITH_TIMEOUT(third.outcomes.size(), 1, testing::deadline(5000));
    QCOMPARE(second.outcomes, QList{PrintOutcome::Refused});
    QCOMPARE(second.reasons, QList<QString>{u"stopped"_s});
    QCOMPARE(third.outcomes, QList{PrintOutcome::Printed});
    QCOMPARE(secondLooks.load(), 1); // a page with its word is followed no further
    QVERIFY(first.outcomes.isEmpty());
    QVERIFY(!second.offThread && !third.offThread);
}

void TestPrintFollower::endsWithoutWaiting()
{
    std::atomic<int> looks = 0;
    Told followed, waiting;
    auto page = std::make_shared<int>(); // held by the page not yet sent
    std::weak_ptr<int> held = page;
    std::atomic<bool> sending = false, letGo = false;
    QElapsedTimer ending;
    {
        PrintFollower follower(std::chrono::milliseconds(core::kFollowJobMs));
        follower.hand([&]() -> std::variant<PrintFollower::Look, Word> { return forEver(looks); }, into(followed));
        QTRY_COMPARE_WITH_TIMEOUT(looks.load(), 1, testing::deadline(5000));
        // A send under way when the end comes: it is waited for, and what it says is not told.
        follower.hand(
            [&]() -> std::variant<PrintFollower::Look, Word> {
                sending = true;
                while (!letGo)
                    QThread::yieldCurrentThread();
                return Word{PrintOutcome::NotPrinted, {}};
            },
            into(waiting));
        PrintFollower::Send unsent = [page = std::move(page)]() -> std::variant<PrintFollower::Look, Word> {
            return Word{};
        };
        follower.hand(std::move(unsent), into(waiting));
        QTRY_VERIFY_WITH_TIMEOUT(sending.load(), testing::deadline(5000));
        QVERIFY(!held.expired());
        ending.start();
        std::thread release([&] {
            while (!follower.ending())
                QThread::yieldCurrentThread();
            letGo = true;
        });
        follower.end();
        release.join();
        QVERIFY(held.expired()); // dropped unsent
        QCoreApplication::processEvents();
        QVERIFY(waiting.outcomes.isEmpty()); // nothing told once ended, the follower still there
    }
    QVERIFY2(ending.elapsed() < testing::deadline(5000), qPrintable(QString::number(ending.elapsed())));
    QCoreApplication::processEvents();
    QVERIFY(followed.outcomes.isEmpty());
    QVERIFY(waiting.outcomes.isEmpty());
    QCOMPARE(looks.load(), 1);
}

// A print system that never returns the page (Wine 10 with a queue that
// refuses it): told as unconfirmed once the sending has taken too long, once
// only, and the end does not wait for it.
void TestPrintFollower::heldPageToldAndLeftAtTheEnd()
{
    // Each flag outlives the test if need be: the thread may.
    const auto held = [](std::shared_ptr<std::atomic<bool>> letGo) {
        return [letGo]() -> std::variant<PrintFollower::Look, Word> {
            while (!*letGo)
                QThread::msleep(1);
            return Word{PrintOutcome::Refused, {}};
        };
    };
    auto first = std::make_shared<std::atomic<bool>>(false);
    auto last = std::make_shared<std::atomic<bool>>(false);
    Told told, after, atTheEnd;
    QElapsedTimer ending;
    {
        PrintFollower follower(std::chrono::hours(1), std::chrono::milliseconds(50));
        follower.hand(held(first), into(told));
        // A page behind it is not handed over in time either.
        auto sentAfter = std::make_shared<std::atomic<bool>>(false);
        follower.hand(
            [sentAfter]() -> std::variant<PrintFollower::Look, Word> {
                *sentAfter = true;
                return Word{PrintOutcome::Paused, {}};
            },
            into(after));
        QTRY_COMPARE_WITH_TIMEOUT(told.outcomes, QList{PrintOutcome::Unconfirmed}, testing::deadline(5000));
        QTRY_COMPARE_WITH_TIMEOUT(after.outcomes, QList{PrintOutcome::Unconfirmed}, testing::deadline(5000));
        // Their words come too late: each page is told once only.
        *first = true;
        QTRY_VERIFY_WITH_TIMEOUT(sentAfter->load(), testing::deadline(5000)); // the first's word is past
        QCoreApplication::processEvents();
        QCOMPARE(told.outcomes, QList{PrintOutcome::Unconfirmed});
        QCOMPARE(after.outcomes, QList{PrintOutcome::Unconfirmed});
        follower.hand(held(last), into(atTheEnd));
        QTRY_COMPARE_WITH_TIMEOUT(atTheEnd.outcomes.size(), 1, testing::deadline(5000));
        ending.start();
    }
    QVERIFY2(ending.elapsed() < testing::deadline(5000), qPrintable(QString::number(ending.elapsed())));
    *last = true;
    QCoreApplication::processEvents();
    QCOMPARE(told.outcomes, QList{PrintOutcome::Unconfirmed});
    QCOMPARE(atTheEnd.outcomes, QList{PrintOutcome::Unconfirmed}); // nothing after the end
}

QTEST_MAIN(TestPrintFollower)
#include "tst_printfollower.moc"
