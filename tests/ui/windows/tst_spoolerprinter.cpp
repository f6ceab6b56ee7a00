// The default printer on Windows against a fake spooler: what is sent, how a
// job is found and followed, what is told, and an end that does not wait.
#include "testapp.h"
#include "ui/windows/spoolerprinter.h"

#include <QElapsedTimer>
#include <QPicture>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <functional>
#include <mutex>

using namespace Qt::StringLiterals;
namespace sp = core::spooler;
using core::PrintOutcome;

namespace {

// A spooler with one printer, whose looks at the job follow a script: each
// look takes the next, and the last stays.
struct FakeSpooler : ui::windows::Spooler {
    std::optional<sp::PrinterReport> printerReport = sp::PrinterReport{};
    bool listsJob = true;
    mutable std::mutex mutex;
    mutable QList<sp::Report> script;
    mutable std::atomic<int> looks = 0;
    mutable QString documentAsked;

    std::optional<sp::PrinterReport> printer(const QString&) const override { return printerReport; }
    std::optional<quint32> jobNamed(const QString&, const QString& document) const override
    {
        documentAsked = document;
        return listsJob ? std::optional<quint32>(7) : std::nullopt;
    }
    sp::Report look(const QString&, quint32 id) const override
    {
        const std::lock_guard lock(mutex);
        ++looks;
        if (id != 7)
            return {};
        return script.size() > 1 ? script.takeFirst() : script.value(0);
    }
};

sp::Report job(std::optional<quint32> status, quint32 printerStatus = 0)
{
    return {sp::PrinterReport{printerStatus, 0}, status, QString()};
}

struct Sent {
    int painted = 0;
    bool offThread = false;
    QString document;
};

struct Told {
    QList<PrintOutcome> outcomes;
    void operator()(PrintOutcome outcome, const QString&) { outcomes.append(outcome); }
};

} // namespace

class TestSpoolerPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followedToWhatTheSpoolerSays_data();
    void followedToWhatTheSpoolerSays();
    void notSentWhereThePrinterIsNot();
    void endsWithoutWaiting();
};

void TestSpoolerPrinter::followedToWhatTheSpoolerSays_data()
{
    QTest::addColumn<QList<sp::Report>>("script");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("outcome");
    QTest::newRow("spooled, printed, removed")
        << QList{job(sp::kJobSpooling), job(sp::kJobPrinting), job(std::nullopt)} << true << int(PrintOutcome::Printed);
    QTest::newRow("printed, kept") << QList{job(sp::kJobPrinted)} << true << int(PrintOutcome::Printed);
    QTest::newRow("deleted") << QList{job(sp::kJobSpooling), job(sp::kJobDeleting)} << true
                             << int(PrintOutcome::NotPrinted);
    QTest::newRow("paused printer") << QList{job(sp::kJobSpooling, sp::kPrinterPaused)} << true
                                    << int(PrintOutcome::Paused);
    QTest::newRow("paper out") << QList{job(sp::kJobPaperOut, sp::kPrinterPaperOut)} << true
                               << int(PrintOutcome::Stopped);
    QTest::newRow("offline") << QList{job(sp::kJobSpooling, sp::kPrinterOffline)} << true
                             << int(PrintOutcome::Unreachable);
    QTest::newRow("gone, never said printing")
        << QList{job(sp::kJobSpooling), job(std::nullopt)} << true << int(PrintOutcome::Unconfirmed);
    QTest::newRow("never in the queue") << QList<sp::Report>{} << false << int(PrintOutcome::Unconfirmed);
}

void TestSpoolerPrinter::followedToWhatTheSpoolerSays()
{
    QFETCH(QList<sp::Report>, script);
    QFETCH(bool, listed);
    QFETCH(int, outcome);
    auto spooler = std::make_unique<FakeSpooler>();
    FakeSpooler& fake = *spooler;
    fake.script = script;
    fake.listsJob = listed;
    Sent sent;
    ui::windows::SpoolerPrinter printer(
        std::move(spooler),
        [&](const QString&, const QString& document, const QPicture&) {
            ++sent.painted;
            sent.offThread = QThread::currentThread() != qApp->thread();
            sent.document = document;
            return true;
        },
        std::chrono::milliseconds(10));
    Told told;
    QCOMPARE(printer.print(QPicture(), std::ref(told)), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(told.outcomes.size(), 1, testing::deadline(5000));
    QCOMPARE(int(told.outcomes.first()), outcome);
    QCOMPARE(sent.painted, 1); // on the printer's thread, which the word comes after
    QVERIFY(sent.offThread);
    QCOMPARE(fake.documentAsked, sent.document); // the job is found by the page's own name
    QCOMPARE(sent.document, ui::windows::SpoolerPrinter::documentName(1));
    // The next page's document has a name of its own.
    QCOMPARE(printer.print(QPicture(), std::ref(told)), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(told.outcomes.size(), 2, testing::deadline(5000));
    QCOMPARE(sent.document, ui::windows::SpoolerPrinter::documentName(2));
    QVERIFY(sent.document != ui::windows::SpoolerPrinter::documentName(1));
}

// No such printer, or one being removed: nothing is drawn or followed and
// the page is said not sent. A page Qt could not hand over is told as not
// printed, with nothing followed.
void TestSpoolerPrinter::notSentWhereThePrinterIsNot()
{
    for (const std::optional<sp::PrinterReport>& report :
         {std::optional<sp::PrinterReport>(), std::optional(sp::PrinterReport{sp::kPrinterPendingDeletion, 0})}) {
        auto spooler = std::make_unique<FakeSpooler>();
        spooler->printerReport = report;
        std::atomic<int> painted = 0;
        ui::windows::SpoolerPrinter printer(std::move(spooler), [&](const QString&, const QString&, const QPicture&) {
            ++painted;
            return true;
        });
        QVERIFY(printer.print(QPicture(), [](PrintOutcome, const QString&) {}).has_value());
        QCOMPARE(painted.load(), 0);
    }
    auto spooler = std::make_unique<FakeSpooler>();
    FakeSpooler& fake = *spooler;
    ui::windows::SpoolerPrinter failing(std::move(spooler),
                                        [](const QString&, const QString&, const QPicture&) { return false; });
    Told told;
    QCOMPARE(failing.print(QPicture(), std::ref(told)), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(told.outcomes, QList{PrintOutcome::NotPrinted}, testing::deadline(5000));
    QVERIFY(fake.documentAsked.isEmpty());
    QCOMPARE(fake.looks.load(), 0);
}

// A job that never ends (a printer that spools for ever) does not hold up the
// program's end, nor is anything told after it.
void TestSpoolerPrinter::endsWithoutWaiting()
{
    auto spooler = std::make_unique<FakeSpooler>();
    FakeSpooler& fake = *spooler;
    fake.script = {job(sp::kJobSpooling)};
    Told told;
    QElapsedTimer ending;
    {
        ui::windows::SpoolerPrinter printer(
            std::move(spooler), [](const QString&, const QString&, const QPicture&) { return true; },
            std::chrono::milliseconds(core::kFollowJobMs));
        QCOMPARE(printer.print(QPicture(), std::ref(told)), std::nullopt);
        QTRY_VERIFY(fake.looks >= 1); // then waits for the next look
        ending.start();
    }
    QVERIFY2(ending.elapsed() < testing::deadline(5000), qPrintable(QString::number(ending.elapsed())));
    QCoreApplication::processEvents();
    QVERIFY(told.outcomes.isEmpty());
}

QTEST_MAIN(TestSpoolerPrinter)
#include "tst_spoolerprinter.moc"
