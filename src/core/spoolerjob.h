#pragma once
// What became of a page handed to a Windows print spooler, judged from what
// the spooler reports of the printer and of the job: the status bits of its
// PRINTER_INFO_2 and JOB_INFO_1, as winspool.h numbers them. The outcomes are
// those of IPP's (printjob.h), so that a person reads the same words.
#include "core/printjob.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace core::spooler {

// PRINTER_INFO_2's Status.
enum PrinterStatus : quint32 {
    kPrinterPaused = 0x1,
    kPrinterError = 0x2,
    kPrinterPendingDeletion = 0x4,
    kPrinterPaperJam = 0x8,
    kPrinterPaperOut = 0x10,
    kPrinterPaperProblem = 0x40,
    kPrinterOffline = 0x80,
    kPrinterPrinting = 0x400,
    kPrinterOutputBinFull = 0x800,
    kPrinterNotAvailable = 0x1000,
    kPrinterNoToner = 0x40000,
    kPrinterPagePunt = 0x80000,
    kPrinterUserIntervention = 0x100000,
    kPrinterOutOfMemory = 0x200000,
    kPrinterDoorOpen = 0x400000,
    kPrinterServerUnknown = 0x800000,
};
// PRINTER_INFO_2's Attributes: "Use printer offline", which holds every job.
inline constexpr quint32 kPrinterWorkOffline = 0x400;
// JOB_INFO_1's Status.
enum JobStatus : quint32 {
    kJobPaused = 0x1,
    kJobError = 0x2,
    kJobDeleting = 0x4,
    kJobSpooling = 0x8,
    kJobPrinting = 0x10,
    kJobOffline = 0x20,
    kJobPaperOut = 0x40,
    kJobPrinted = 0x80,
    kJobDeleted = 0x100,
    kJobBlocked = 0x200, // JOB_STATUS_BLOCKED_DEVQ
    kJobUserIntervention = 0x400,
    kJobComplete = 0x1000,
};

struct PrinterReport {
    quint32 status = 0;
    quint32 attributes = 0;
};

// One look at the printer and the job.
struct Report {
    std::optional<PrinterReport> printer; // none: the spooler has no such printer (now)
    std::optional<quint32> job;           // the job's status; none once the spooler no longer has it
    QString jobMessage;                   // JOB_INFO_1's pStatus: the driver's or port's own words
};

// Whether a page may be sent to the printer at all: it is there and not being removed.
bool takesJobs(const std::optional<PrinterReport>& printer);

// Follows one job from the looks taken while it lasts, each with the
// milliseconds since it was sent. As for CUPS, an offline printer, or one
// stopped in an error, counts once reported for two seconds.
class JobWatch {
public:
    std::optional<PrintOutcome> observe(const Report& report, qint64 atMs);

private:
    std::optional<PrintOutcome> troubleFor(PrintOutcome outcome, qint64 atMs);

    bool m_printing = false; // the spooler has said the job is printing or printed
    std::optional<qint64> m_troubleSince;
};

} // namespace core::spooler
