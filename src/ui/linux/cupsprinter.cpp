#include "ui/linux/cupsprinter.h"

#include "ui/linux/cupslibrary.h"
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

// libcups, loaded by the first print (print() refuses a page without it).
const CupsLibrary& cups() { return *cupsLibrary(); }

// How often CUPS's waits ask whether to go on, and how often a job is looked at.
constexpr double kWaitStepSeconds = 0.2;
constexpr auto kLookEvery = std::chrono::milliseconds(500);
constexpr int kConnectMs = 5000;

QString stringOf(ipp_t* response, const char* name)
{
    ipp_attribute_t* a = cups().ippFindAttribute(response, name, IPP_TAG_ZERO);
    return a ? QString::fromUtf8(cups().ippGetString(a, 0, nullptr)) : QString();
}

QStringList stringsOf(ipp_t* response, const char* name)
{
    QStringList list;
    if (ipp_attribute_t* a = cups().ippFindAttribute(response, name, IPP_TAG_ZERO))
        for (int i = 0; i < cups().ippGetCount(a); ++i)
            list.append(QString::fromUtf8(cups().ippGetString(a, i, nullptr)));
    return list;
}

// Asks for attributes of the printer (job 0) or of one of its jobs; null when CUPS did not answer.
ipp_t* ask(http_t* http, const QByteArray& printerUri, int job, std::initializer_list<const char*> wanted)
{
    ipp_t* request = cups().ippNewRequest(job ? IPP_OP_GET_JOB_ATTRIBUTES : IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.constData());
    if (job)
        cups().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().cupsUser());
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()),
                         nullptr, wanted.begin());
    ipp_t* response = cups().cupsDoRequest(http, request, "/");
    if (response && cups().ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        cups().ippDelete(response);
        return nullptr;
    }
    return response;
}

// The printer's state, and the job's where there is one; nullopt when CUPS did not answer.
std::optional<core::PrintReport> look(http_t* http, const QByteArray& printerUri, int job)
{
    core::PrintReport report;
    ipp_t* printer =
        ask(http, printerUri, 0,
            {"printer-is-accepting-jobs", "printer-state", "printer-state-reasons", "printer-state-message"});
    if (!printer)
        return std::nullopt;
    if (ipp_attribute_t* a = cups().ippFindAttribute(printer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        report.accepting = cups().ippGetBoolean(a, 0);
    if (ipp_attribute_t* a = cups().ippFindAttribute(printer, "printer-state", IPP_TAG_ENUM))
        report.printerState = cups().ippGetInteger(a, 0);
    report.printerReasons = stringsOf(printer, "printer-state-reasons");
    report.printerMessage = stringOf(printer, "printer-state-message");
    cups().ippDelete(printer);
    if (job) {
        ipp_t* answer = ask(http, printerUri, job, {"job-state", "job-state-reasons"});
        if (!answer)
            return std::nullopt;
        if (ipp_attribute_t* a = cups().ippFindAttribute(answer, "job-state", IPP_TAG_ENUM))
            report.jobState = cups().ippGetInteger(a, 0);
        report.jobReasons = stringsOf(answer, "job-state-reasons");
        cups().ippDelete(answer);
    }
    return report;
}

// The printer's own address as CUPS gives it (a queue, a class or an instance's printer).
QByteArray printerUriOf(http_t* http, const QByteArray& printer)
{
    const int slash = printer.indexOf('/');
    const QByteArray name = slash < 0 ? printer : printer.left(slash);
    QByteArray uri;
    if (cups_dest_t* dest = cups().cupsGetNamedDest(http, name.constData(), nullptr)) {
        uri = cups().cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
        cups().cupsFreeDests(1, dest);
    }
    if (uri.isEmpty()) {
        char assembled[HTTP_MAX_URI];
        cups().httpAssembleURIf(HTTP_URI_CODING_ALL, assembled, sizeof assembled, "ipp", nullptr, "localhost",
                                cups().ippPort(), "/printers/%s", name.constData());
        uri = assembled;
    }
    return uri;
}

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
    http_t* http = nullptr;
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
            if (std::optional<Followed> sent = send(http, job))
                followed.push_back(std::move(*sent));
            QFile::remove(job.file);
        }
        std::erase_if(followed, [&](Followed& f) { return followedToEnd(http, f); });
        lock.lock();
    }
    lock.unlock();
    if (http)
        cups().httpClose(http);
}

http_t* CupsPrinter::connect()
{
    http_t* http = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                       cups().cupsEncryption(), 1, kConnectMs, &m_cancelConnect);
    // Every wait for CUPS asks, a fifth of a second at a time, whether the program is ending.
    if (http)
        cups().httpSetTimeout(
            http, kWaitStepSeconds,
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
        deliver(job.later, core::PrintOutcome::NotPrinted, QString::fromUtf8(cups().cupsLastErrorString()));
        return std::nullopt;
    }
    const QByteArray printerUri = printerUriOf(http, job.printer);
    const std::optional<core::PrintReport> before = look(http, printerUri, 0);
    if (before && !before->accepting) {
        deliver(job.later, core::PrintOutcome::Refused, before->printerMessage);
        return std::nullopt;
    }
    cups_option_t* options = nullptr;
    int count = cups().cupsAddOption("media", job.media.constData(), 0, &options);
    if (job.landscape)
        count = cups().cupsAddOption("landscape", "", count, &options);
    const int id = cups().cupsPrintFile2(http, job.printer.constData(), QFile::encodeName(job.file).constData(),
                                         "Tavimora", count, options);
    cups().cupsFreeOptions(count, options);
    if (id == 0) {
        deliver(job.later,
                cups().cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? core::PrintOutcome::Refused
                                                                              : core::PrintOutcome::NotPrinted,
                QString::fromUtf8(cups().cupsLastErrorString()));
        return std::nullopt;
    }
    return Followed{printerUri, id, Clock::now(), {}, job.later};
}

bool CupsPrinter::followedToEnd(http_t* http, Followed& f)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - f.sent).count();
    if (ms > core::kFollowJobMs)
        return true; // followed long enough: nothing more is said
    const std::optional<core::PrintReport> now = http ? look(http, f.printerUri, f.id) : std::nullopt;
    const std::optional<core::PrintOutcome> outcome = now ? f.watch.observe(*now, ms) : std::nullopt;
    if (outcome)
        deliver(f.later, *outcome, now->printerMessage);
    return outcome.has_value();
}

std::unique_ptr<PrintSink> makeDefaultPrinter() { return std::make_unique<CupsPrinter>(); }

} // namespace ui
