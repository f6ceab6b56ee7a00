#include "ui/linux/cupsprinter.h"

#include "ui/linux/cupsrequests.h"
#include "ui/printing/pdfpages.h"

#include <QDir>
#include <QFile>
#include <QPicture>
#include <QPrinterInfo>
#include <QTemporaryFile>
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

} // namespace

CupsPrinter::PageFile::~PageFile() { QFile::remove(path); }

CupsPrinter::CupsPrinter() : m_follower(kLookEvery) {}

CupsPrinter::~CupsPrinter()
{
    m_cancelConnect = 1; // read by a connect under way, which then gives up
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
    Job job{std::move(pageFile), printer.printerName().toUtf8(), printer.defaultPageSize().key().toUtf8(),
            r.width() > r.height()};
    m_follower.hand([this, job] { return send(job); }, std::move(later));
    return std::nullopt;
}

http_t* CupsPrinter::connection()
{
    if (m_http)
        return m_http.get();
    const CupsLibrary& c = library();
    m_http.reset(c.httpConnect2(c.cupsServer(), c.ippPort(), nullptr, AF_UNSPEC, c.cupsEncryption(), 1, kConnectMs,
                                &m_cancelConnect));
    // Every wait for CUPS asks, a fifth of a second at a time, whether the program is ending.
    if (m_http)
        c.httpSetTimeout(
            m_http.get(), kWaitStepSeconds,
            [](http_t*, void* self) { return static_cast<CupsPrinter*>(self)->m_follower.ending() ? 0 : 1; }, this);
    return m_http.get();
}

std::variant<PrintFollower::Look, PrintFollower::Word> CupsPrinter::send(const Job& job)
{
    http_t* http = connection();
    if (!http)
        return lastError(core::PrintOutcome::NotPrinted);
    const QByteArray printerUri = cups::printerUriOf(http, job.printer);
    const std::optional<core::PrintReport> before = cups::look(http, printerUri, 0);
    if (before && !before->accepting)
        return Word{core::PrintOutcome::Refused, before->printerMessage};
    const int id = cups::printFile(http, job.printer, job.file->path, job.media, job.landscape);
    if (id == 0)
        return lastError(library().cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS
                             ? core::PrintOutcome::Refused
                             : core::PrintOutcome::NotPrinted);
    return [this, printerUri, id, watch = core::PrintJobWatch()](qint64 ms) mutable -> std::optional<Word> {
        const std::optional<core::PrintReport> now = m_http ? cups::look(m_http.get(), printerUri, id) : std::nullopt;
        const std::optional<core::PrintOutcome> outcome = now ? watch.observe(*now, ms) : std::nullopt;
        if (!outcome)
            return std::nullopt;
        return Word{*outcome, now->printerMessage};
    };
}

std::unique_ptr<PrintSink> makeDefaultPrinter() { return std::make_unique<CupsPrinter>(); }

} // namespace ui
