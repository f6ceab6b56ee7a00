#include "core/printjob.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using core::PrintOutcome;
using core::PrintReport;

Q_DECLARE_METATYPE(PrintReport)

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

QTEST_GUILESS_MAIN(TestPrintJob)
#include "tst_printjob.moc"
