#pragma once
// What became of a page handed to the print system, judged from what the
// system reports of the printer and of the job, in IPP's terms. The words a
// person reads are the ui's; this says only which case it is.
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

// One look at the printer and the job (IPP's attributes of the same names).
struct PrintReport {
    bool accepting = true;      // printer-is-accepting-jobs
    int printerState = 3;       // printer-state: 3 idle, 4 processing, 5 stopped
    QStringList printerReasons; // printer-state-reasons, "none" or keywords
    QString printerMessage;     // printer-state-message, free text
    int jobState = 0;           // job-state: 3 pending ... 9 completed; 0 before it is sent
    QStringList jobReasons;     // job-state-reasons
};

enum class PrintOutcome {
    Printed,     // the page came out: nothing to tell
    Refused,     // the printer takes no jobs now
    Paused,      // the printer is paused: the job waits until it is resumed
    Unreachable, // the printer's device cannot be reached: the job is held
    NotPrinted,  // the job was cancelled or aborted
    Stopped,     // the printer or the job stopped in an error (paper out, a jam, blocked): the job waits
    Unconfirmed, // the print system let the job go without saying whether it was printed
};

// Follows one job from the reports read while it lasts, each with the
// milliseconds since it was sent.
class PrintJobWatch {
public:
    // The outcome once it is known; nothing while the job goes on as it
    // should. A device that cannot be reached counts once CUPS has reported
    // it for two seconds: a printer on the network reports the same for a
    // moment while it connects.
    std::optional<PrintOutcome> observe(const PrintReport& report, qint64 atMs);

private:
    std::optional<qint64> m_unreachableSince;
};

// How long a job is followed at most: past it the program says nothing more.
inline constexpr qint64 kFollowJobMs = 60'000;

} // namespace core
