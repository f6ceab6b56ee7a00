#include "core/printjob.h"
#include "core/spoolerjob.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using core::PrintOutcome;
using core::PrintReport;

Q_DECLARE_METATYPE(PrintReport)
Q_DECLARE_METATYPE(core::spooler::Report)

namespace {

// What a cups 2.4 daemon reported in each case (lpstat, Get-Printer-Attributes, Get-Job-Attributes).
PrintReport report(bool accepting, int printerState, const QString& printerReasons, int jobState,
                   const QString& jobReasons = u"none"_s)
{
    return {accepting, printerState, printerReasons.split(u' '), QString(), jobState, jobReasons.split(u' ')};
}

} // namespace

class TestPrintJob : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneLook_data();
    void oneLook();
    void unreachableOnceReportedForTwoSeconds();
    void spoolerLook_data();
    void spoolerLook();
    void spoolerJobFollowed();
};

void TestPrintJob::oneLook_data()
{
    QTest::addColumn<PrintReport>("look");
    QTest::addColumn<int>("outcome"); // -1: none yet, the job goes on
    const int none = -1;
    QTest::newRow("refused before sending (cupsreject)")
        << report(false, 3, u"none"_s, 0) << int(PrintOutcome::Refused);
    QTest::newRow("idle printer, job just sent") << report(true, 3, u"none"_s, 3) << none;
    QTest::newRow("printing") << report(true, 4, u"none"_s, 5, u"job-printing"_s) << none;
    QTest::newRow("completed") << report(true, 3, u"none"_s, 9, u"job-completed-successfully"_s)
                               << int(PrintOutcome::Printed);
    QTest::newRow("paused (cupsdisable)")
        << report(true, 5, u"paused"_s, 3, u"printer-stopped"_s) << int(PrintOutcome::Paused);
    QTest::newRow("refused while the job waits on a paused printer")
        << report(false, 5, u"paused"_s, 3, u"printer-stopped"_s) << int(PrintOutcome::Paused);
    QTest::newRow("cancelled") << report(true, 3, u"none"_s, 7, u"job-canceled-by-user"_s)
                               << int(PrintOutcome::NotPrinted);
    QTest::newRow("aborted") << report(true, 3, u"none"_s, 8, u"aborted-by-system"_s) << int(PrintOutcome::NotPrinted);
    QTest::newRow("completed on a printer since paused")
        << report(true, 5, u"paused"_s, 9) << int(PrintOutcome::Printed);
}

// A single look: what it says at once (an unreachable device needs looks over time, below).
void TestPrintJob::oneLook()
{
    QFETCH(PrintReport, look);
    QFETCH(int, outcome);
    core::PrintJobWatch watch;
    const std::optional<PrintOutcome> got = watch.observe(look, 0);
    QCOMPARE(got ? int(*got) : -1, outcome);
}

void TestPrintJob::unreachableOnceReportedForTwoSeconds()
{
    // A socket backend that gave up (contimeout): the printer idle, the job waiting for resources.
    const PrintReport gaveUp = report(true, 3, u"none"_s, 3, u"resources-are-not-ready"_s);
    // A backend still trying: the printer processing, connecting to its device.
    const PrintReport trying = report(true, 4, u"connecting-to-device"_s, 5, u"job-printing"_s);
    // The backend stopped the printer (not an administrator's pause).
    const PrintReport stopped = report(true, 5, u"offline-report"_s, 3, u"printer-stopped"_s);
    // A socket backend retrying for ever (no contimeout) says so only in the printer's message.
    PrintReport retrying = report(true, 4, u"none"_s, 5, u"job-printing"_s);
    retrying.printerMessage = u"The printer may not exist or is unavailable at this time."_s;
    PrintReport retryingInJapanese = retrying;
    retryingInJapanese.printerMessage = u"プリンターには現在到達できません。"_s;
    const PrintReport printing = report(true, 4, u"none"_s, 5, u"job-printing"_s);
    for (const PrintReport& r : {gaveUp, trying, stopped, retrying, retryingInJapanese}) {
        core::PrintJobWatch watch;
        QCOMPARE(watch.observe(r, 500), std::nullopt);
        QCOMPARE(watch.observe(r, 2499), std::nullopt);
        QCOMPARE(watch.observe(r, 2500), PrintOutcome::Unreachable);
    }
    // Connecting for a moment, as a network printer does, then printing: nothing to tell.
    core::PrintJobWatch watch;
    QCOMPARE(watch.observe(trying, 0), std::nullopt);
    QCOMPARE(watch.observe(printing, 1500), std::nullopt);
    QCOMPARE(watch.observe(trying, 3000), std::nullopt); // counted afresh
    QCOMPARE(watch.observe(trying, 4999), std::nullopt);
    QCOMPARE(watch.observe(trying, 5000), PrintOutcome::Unreachable);
    // A backend's progress, said in the same message, is no trouble.
    PrintReport sending = printing;
    sending.printerMessage = u"Sending data to printer."_s;
    core::PrintJobWatch progress;
    QCOMPARE(progress.observe(sending, 0), std::nullopt);
    QCOMPARE(progress.observe(sending, 10000), std::nullopt);
}

namespace {

namespace sp = core::spooler;

sp::Report spooled(quint32 printerStatus, std::optional<quint32> job, quint32 attributes = 0)
{
    return {sp::PrinterReport{printerStatus, attributes}, job, QString()};
}

} // namespace

void TestPrintJob::spoolerLook_data()
{
    QTest::addColumn<sp::Report>("look");
    QTest::addColumn<int>("outcome"); // -1: none yet, the job goes on
    QTest::addColumn<bool>("troubleOverTime");
    const int none = -1;
    QTest::newRow("spooling") << spooled(0, sp::kJobSpooling) << none << false;
    QTest::newRow("printing") << spooled(sp::kPrinterPrinting, sp::kJobPrinting) << none << false;
    QTest::newRow("printed") << spooled(0, sp::kJobPrinted) << int(PrintOutcome::Printed) << false;
    QTest::newRow("sent to the printer") << spooled(0, sp::kJobComplete | sp::kJobPrinting)
                                         << int(PrintOutcome::Printed) << false;
    QTest::newRow("printed, being removed")
        << spooled(0, sp::kJobPrinted | sp::kJobDeleting) << int(PrintOutcome::Printed) << false;
    QTest::newRow("deleted") << spooled(0, sp::kJobDeleting) << int(PrintOutcome::NotPrinted) << false;
    QTest::newRow("gone, never said printing") << spooled(0, std::nullopt) << int(PrintOutcome::Unconfirmed) << false;
    QTest::newRow("printer paused") << spooled(sp::kPrinterPaused, sp::kJobSpooling) << int(PrintOutcome::Paused)
                                    << false;
    QTest::newRow("job paused") << spooled(0, sp::kJobPaused) << int(PrintOutcome::Paused) << false;
    QTest::newRow("printer offline") << spooled(sp::kPrinterOffline, 0) << int(PrintOutcome::Unreachable) << true;
    QTest::newRow("job offline") << spooled(0, sp::kJobOffline) << int(PrintOutcome::Unreachable) << true;
    QTest::newRow("use printer offline") << spooled(0, 0, sp::kPrinterWorkOffline) << int(PrintOutcome::Unreachable)
                                         << true;
    QTest::newRow("printer removed") << sp::Report{std::nullopt, 0, QString()} << int(PrintOutcome::Unreachable)
                                     << true;
    QTest::newRow("paper out") << spooled(sp::kPrinterPaperOut, sp::kJobPaperOut | sp::kJobError)
                               << int(PrintOutcome::Stopped) << true;
    QTest::newRow("printer in error") << spooled(sp::kPrinterError, 0) << int(PrintOutcome::Stopped) << true;
    QTest::newRow("door open") << spooled(sp::kPrinterDoorOpen, 0) << int(PrintOutcome::Stopped) << true;
    QTest::newRow("blocked") << spooled(0, sp::kJobBlocked) << int(PrintOutcome::Stopped) << true;
    QTest::newRow("user intervention") << spooled(0, sp::kJobUserIntervention) << int(PrintOutcome::Stopped) << true;
}

// One kind of look, from the first look and again past two seconds: an
// offline or stopped printer counts only once it has stayed so.
void TestPrintJob::spoolerLook()
{
    QFETCH(sp::Report, look);
    QFETCH(int, outcome);
    QFETCH(bool, troubleOverTime);
    sp::JobWatch watch;
    const std::optional<PrintOutcome> first = watch.observe(look, 0);
    QCOMPARE(first ? int(*first) : -1, troubleOverTime ? -1 : outcome);
    const std::optional<PrintOutcome> before = watch.observe(look, 1999);
    QCOMPARE(before ? int(*before) : -1, troubleOverTime ? -1 : outcome);
    const std::optional<PrintOutcome> later = watch.observe(look, 2000);
    QCOMPARE(later ? int(*later) : -1, outcome);
}

void TestPrintJob::spoolerJobFollowed()
{
    QVERIFY(!sp::takesJobs(std::nullopt));
    QVERIFY(!sp::takesJobs(sp::PrinterReport{sp::kPrinterPendingDeletion, 0}));
    QVERIFY(sp::takesJobs(sp::PrinterReport{sp::kPrinterPaused | sp::kPrinterOffline, 0}));
    // Spooling, printing, then gone, as Windows removes a printed job: printed.
    sp::JobWatch watch;
    QCOMPARE(watch.observe(spooled(0, sp::kJobSpooling), 0), std::nullopt);
    QCOMPARE(watch.observe(spooled(0, sp::kJobPrinting), 250), std::nullopt);
    QCOMPARE(watch.observe(spooled(0, std::nullopt), 500), PrintOutcome::Printed);
    // Offline for a moment, as a network printer that wakes, then printing: nothing to tell.
    sp::JobWatch waking;
    QCOMPARE(waking.observe(spooled(sp::kPrinterOffline, 0), 0), std::nullopt);
    QCOMPARE(waking.observe(spooled(0, sp::kJobPrinting), 1500), std::nullopt);
    QCOMPARE(waking.observe(spooled(sp::kPrinterOffline, 0), 3000), std::nullopt); // counted afresh
    QCOMPARE(waking.observe(spooled(sp::kPrinterOffline, 0), 5000), PrintOutcome::Unreachable);
}

QTEST_GUILESS_MAIN(TestPrintJob)
#include "tst_printjob.moc"
