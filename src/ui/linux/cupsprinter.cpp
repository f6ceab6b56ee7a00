#include "ui/linux/cupsprinter.h"

#include "ui/linux/cupsrequests.h"
#include "ui/printing/pdfpages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPicture>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <atomic>
#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

using cups::library;
using Word = PrintFollower::Word;

// How often CUPS's waits ask whether to go on, and how often a job is looked at.
constexpr double kWaitStepSeconds = 0.2;
constexpr auto kLookEvery = std::chrono::milliseconds(500);
constexpr int kConnectMs = 5000;

Word lastError(core::PrintOutcome outcome) { return {outcome, QString::fromUtf8(library().cupsLastErrorString())}; }

// A page's PDF file, removed once nothing needs it: sent, or never to be.
struct PageFile {
    QString path;
    ~PageFile() { QFile::remove(path); }
};

struct Job {
    std::shared_ptr<const PageFile> file;
    QByteArray printer;
    QByteArray media;
    bool landscape = false;
};

} // namespace

// The follower thread's connection to CUPS, and what tells CUPS's waits to give up.
struct CupsPrinter::Session {
    cups::Connection http; // CUPS reconnects it by itself when the daemon restarts
    int cancelConnect = 0; // CUPS gives up connecting once it is 1
    std::atomic<bool> ending = false;

    http_t* connection();
    std::variant<PrintFollower::Look, Word> send(const std::shared_ptr<Session>& self, const Job& job);
};

http_t* CupsPrinter::Session::connection()
{
    if (http)
        return http.get();
    const CupsLibrary& c = library();
    http.reset(c.httpConnect2(c.cupsServer(), c.ippPort(), nullptr, AF_UNSPEC, c.cupsEncryption(), 1, kConnectMs,
                              &cancelConnect));
    // Every wait for CUPS asks, a fifth of a second at a time, whether the program is ending.
    if (http)
        c.httpSetTimeout(
            http.get(), kWaitStepSeconds,
            [](http_t*, void* session) { return static_cast<Session*>(session)->ending ? 0 : 1; }, this);
    return http.get();
}

std::variant<PrintFollower::Look, Word> CupsPrinter::Session::send(const std::shared_ptr<Session>& self, const Job& job)
{
    http_t* c = connection();
    if (!c)
        return lastError(core::PrintOutcome::NotPrinted);
    const QByteArray printerUri = cups::printerUriOf(c, job.printer);
    const std::optional<core::PrintReport> before = cups::look(c, printerUri, 0);
    if (before && !before->accepting)
        return Word{core::PrintOutcome::Refused, before->printerMessage};
    const int id = cups::printFile(c, job.printer, job.file->path, job.media, job.landscape);
    if (id == 0)
        return lastError(library().cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS
                             ? core::PrintOutcome::Refused
                             : core::PrintOutcome::NotPrinted);
    return [self, printerUri, id, watch = core::PrintJobWatch()](qint64 ms) mutable -> std::optional<Word> {
        const std::optional<core::PrintReport> now = cups::look(self->http.get(), printerUri, id);
        const std::optional<core::PrintOutcome> outcome = now ? watch.observe(*now, ms) : std::nullopt;
        if (!outcome)
            return std::nullopt;
        return Word{*outcome, now->printerMessage};
    };
}

CupsPrinter::CupsPrinter() : m_session(std::make_shared<Session>()), m_follower(kLookEvery) {}

CupsPrinter::~CupsPrinter()
{
    m_session->ending = true;
    m_session->cancelConnect = 1; // read by a connect under way, which then gives up
    m_follower.end();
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
    auto pageFile = std::make_shared<const PageFile>(file.fileName());
    if (const std::optional<core::SaveFailure> failure = writePrinterPdf(page, pageFile->path))
        return NotSent{failure};
    // As Qt's print engine asks CUPS: the paper by its name, and across where the page is.
    const QRect r = page.boundingRect();
    const Job job{std::move(pageFile), printer.printerName().toUtf8(), printer.defaultPageSize().key().toUtf8(),
                  r.width() > r.height()};
    m_follower.hand([session = m_session, job] { return session->send(session, job); }, std::move(later));
    return std::nullopt;
}

std::unique_ptr<PrintSink> makeDefaultPrinter() { return std::make_unique<CupsPrinter>(); }

} // namespace ui
