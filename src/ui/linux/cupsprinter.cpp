#include "ui/linux/cupsprinter.h"

#include "ui/linux/cupsrequests.h"
#include "ui/printing/pdfpages.h"

#include <QDir>
#include <QFile>
#include <QPicture>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

using Clock = std::chrono::steady_clock;

using cups::library;

// How often CUPS's waits ask whether to go on, and how often a job is looked at.
constexpr double kWaitStepSeconds = 0.2;
constexpr auto kLookEvery = std::chrono::milliseconds(500);
constexpr int kConnectMs = 5000;

} // namespace

CupsPrinter::~CupsPrinter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
        m_cancelConnect = 1;
        for (const Job& job : m_jobs)
            QFile::remove(job.file);
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<NotSent> CupsPrinter::print(const QPicture& page, Outcome later)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull() || !cupsLibrary())
        return NotSent{};
    // The page goes to CUPS from a file of its own, which must be whole: a
    // page cut short by a full disk is never sent.
    QTemporaryFile file(QDir::temp().filePath(u"tavimora-XXXXXX.pdf"_s));
    file.setAutoRemove(false);
    if (!file.open())
        return NotSent{core::SaveFailure::Other};
    file.close();
    if (const std::optional<core::SaveFailure> failure = writePrinterPdf(page, file.fileName())) {
        QFile::remove(file.fileName());
        return NotSent{failure};
    }
    // As Qt's print engine asks CUPS: the paper by its name, and across where the page is.
    const QRect r = page.boundingRect();
    Job job{file.fileName(), printer.printerName().toUtf8(), printer.defaultPageSize().key().toUtf8(),
            r.width() > r.height(), std::move(later)};
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
    return std::nullopt;
}

void CupsPrinter::run()
{
    // One connection for the thread's life: CUPS reconnects it by itself when the daemon restarts.
    cups::Connection http;
    std::vector<Followed> followed;
    std::unique_lock lock(m_mutex);
    while (!m_ending) {
        if (followed.empty())
            m_wake.wait(lock, [this] { return m_ending || !m_jobs.empty(); });
        else
            m_wake.wait_for(lock, kLookEvery, [this] { return m_ending || !m_jobs.empty(); });
        if (m_ending)
            break;
        std::deque<Job> jobs = std::exchange(m_jobs, {});
        lock.unlock();
        if (!http)
            http = connect();
        // Each page is sent at once, however many are followed.
        for (const Job& job : jobs) {
            if (std::optional<Followed> sent = send(http.get(), job))
                followed.push_back(std::move(*sent));
            QFile::remove(job.file);
        }
        std::erase_if(followed, [&](Followed& f) { return followedToEnd(http.get(), f); });
        lock.lock();
    }
}

cups::Connection CupsPrinter::connect()
{
    const CupsLibrary& c = library();
    cups::Connection http(c.httpConnect2(c.cupsServer(), c.ippPort(), nullptr, AF_UNSPEC, c.cupsEncryption(), 1,
                                         kConnectMs, &m_cancelConnect));
    // Every wait for CUPS asks, a fifth of a second at a time, whether the program is ending.
    if (http)
        c.httpSetTimeout(
            http.get(), kWaitStepSeconds,
            [](http_t*, void* self) { return static_cast<CupsPrinter*>(self)->m_ending ? 0 : 1; }, this);
    return http;
}

void CupsPrinter::deliver(const Outcome& later, core::PrintOutcome outcome, const QString& reason)
{
    if (m_ending)
        return;
    const auto tell = [later, outcome, reason] { later(outcome, reason); };
    QMetaObject::invokeMethod(&m_receiver, tell, Qt::QueuedConnection);
}

std::optional<CupsPrinter::Followed> CupsPrinter::send(http_t* http, const Job& job)
{
    if (!http) {
        deliver(job.later, core::PrintOutcome::NotPrinted, QString::fromUtf8(library().cupsLastErrorString()));
        return std::nullopt;
    }
    const QByteArray printerUri = cups::printerUriOf(http, job.printer);
    const std::optional<core::PrintReport> before = cups::look(http, printerUri, 0);
    if (before && !before->accepting) {
        deliver(job.later, core::PrintOutcome::Refused, before->printerMessage);
        return std::nullopt;
    }
    const int id = cups::printFile(http, job.printer, job.file, job.media, job.landscape);
    if (id == 0) {
        deliver(job.later,
                library().cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? core::PrintOutcome::Refused
                                                                                 : core::PrintOutcome::NotPrinted,
                QString::fromUtf8(library().cupsLastErrorString()));
        return std::nullopt;
    }
    return Followed{printerUri, id, Clock::now(), {}, job.later};
}

bool CupsPrinter::followedToEnd(http_t* http, Followed& f)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - f.sent).count();
    if (ms > core::kFollowJobMs)
        return true; // followed long enough: nothing more is said
    const std::optional<core::PrintReport> now = http ? cups::look(http, f.printerUri, f.id) : std::nullopt;
    const std::optional<core::PrintOutcome> outcome = now ? f.watch.observe(*now, ms) : std::nullopt;
    if (outcome)
        deliver(f.later, *outcome, now->printerMessage);
    return outcome.has_value();
}

std::unique_ptr<PrintSink> makeDefaultPrinter() { return std::make_unique<CupsPrinter>(); }

} // namespace ui
