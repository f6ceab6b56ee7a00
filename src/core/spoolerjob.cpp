/*
 * Judges a print job's outcome from successive spooler reports. observe tests the job's final
 * states first, then pauses, then troubles, which troubleFor holds back until they have lasted.
 * Between calls it remembers whether printing was seen and since when trouble has lasted.
 */
#include "core/spoolerjob.h"

namespace core::spooler {
namespace {

constexpr qint64 kTroubleForMs = 2000;

constexpr quint32 kPrinterUnreachable = kPrinterOffline | kPrinterNotAvailable | kPrinterServerUnknown;
constexpr quint32 kPrinterStopped = kPrinterError | kPrinterPaperJam | kPrinterPaperOut | kPrinterPaperProblem
                                    | kPrinterOutputBinFull | kPrinterNoToner | kPrinterPagePunt
                                    | kPrinterUserIntervention | kPrinterOutOfMemory | kPrinterDoorOpen;
constexpr quint32 kJobStopped = kJobError | kJobPaperOut | kJobBlocked | kJobUserIntervention;

} // namespace

bool takesJobs(const std::optional<PrinterReport>& printer)
{
    return printer && !(printer->status & kPrinterPendingDeletion);
}

std::optional<PrintOutcome> JobWatch::troubleFor(PrintOutcome outcome, qint64 atMs)
{
    // One start time serves both kinds of trouble: unreachable from 1000 ms, then stopped at 3000
    // ms, reports Stopped at once.
    if (!m_troubleSince)
        m_troubleSince = atMs;
    return atMs - *m_troubleSince >= kTroubleForMs ? std::optional(outcome) : std::nullopt;
}

std::optional<PrintOutcome> JobWatch::observe(const Report& r, qint64 atMs)
{
    // A job the spooler no longer has was printed, if it said it was
    // printing; else it was deleted, or went where the spooler does not say.
    if (!r.job)
        return m_printing ? PrintOutcome::Printed : PrintOutcome::Unconfirmed;
    const quint32 job = *r.job;
    if (job & (kJobPrinted | kJobComplete))
        return PrintOutcome::Printed;
    if (job & (kJobDeleting | kJobDeleted))
        return PrintOutcome::NotPrinted;
    // Noted before the returns below, so that a job seen printing while paused or in trouble still
    // counts as printed once it vanishes.
    if (job & kJobPrinting)
        m_printing = true;
    // A missing printer report reads as no flags here and becomes Unreachable below, where it is
    // tested before the pointer is used.
    const quint32 printer = r.printer ? r.printer->status : 0;
    if ((job & kJobPaused) || (printer & kPrinterPaused))
        return PrintOutcome::Paused;
    if (!r.printer || (job & kJobOffline) || (printer & kPrinterUnreachable)
        || (r.printer->attributes & kPrinterWorkOffline))
        return troubleFor(PrintOutcome::Unreachable, atMs);
    if ((job & kJobStopped) || (printer & kPrinterStopped))
        return troubleFor(PrintOutcome::Stopped, atMs);
    // A look without trouble restarts the wait, so short separate troubles do not add up.
    m_troubleSince.reset();
    return std::nullopt;
}

} // namespace core::spooler
