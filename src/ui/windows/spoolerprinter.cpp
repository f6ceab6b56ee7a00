/*
 * Sends a page to the default printer and follows its job while the caller goes on. The printer is
 * asked first whether it takes jobs; if so, the follower is given a closure that paints the page,
 * finds the job by its document name, and returns either a final word or a further closure for
 * looking at the job. These closures hold their own copies of what they use and touch no member of
 * the printer object.
 */
#include "ui/windows/spoolerprinter.h"

#include "ui/printing/pdfpages.h"

#include <QCoreApplication>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace ui::windows {

using Word = PrintFollower::Word;

SpoolerPrinter::SpoolerPrinter(std::unique_ptr<Spooler> spooler, Paint paint, std::chrono::milliseconds lookEvery)
    : m_spooler(std::move(spooler)), m_paint(std::move(paint)), m_follower(lookEvery)
{}

SpoolerPrinter::~SpoolerPrinter() { m_follower.end(); }

bool SpoolerPrinter::paintOnPrinter(const QString& printerName, const QString& document, const QPicture& page)
{
    QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    setUpFor(printer, page);
    // The name is set before painting starts the job, because jobNamed() later looks for exactly
    // this text.
    printer.setDocName(document);
    return paintFitted(printer, page);
}

// The process id keeps runs apart and `n` keeps pages apart: the third page of process 4312 ends
// in "(4312-3)". With equal names, jobNamed() could return another page's job.
QString SpoolerPrinter::documentName(int n)
{
    return u"Tavimora 視力測定の結果 (%1-%2)"_s.arg(QCoreApplication::applicationPid()).arg(n);
}

// An empty result means only that the page was handed over; how it ended comes through `later`.
std::optional<NotSent> SpoolerPrinter::print(const QPicture& page, Outcome later)
{
    const QString printerName = defaultPrinterName();
    if (!core::spooler::takesJobs(m_spooler->printer(printerName)))
        return NotSent{};
    // Drawn for the spooler on the follower's thread: handing a page over may
    // wait on the printer, its driver or the network, and the screen does not.
    m_follower.hand(
        [spooler = m_spooler, paint = m_paint, printerName, document = documentName(++m_printed),
         page]() -> std::variant<PrintFollower::Look, Word> {
            if (!paint(printerName, document, page))
                return Word{core::PrintOutcome::NotPrinted, {}};
            const std::optional<quint32> id = spooler->jobNamed(printerName, document);
            if (!id) // handed over, and not in the queue: the spooler does not say what became of it
                return Word{core::PrintOutcome::Unconfirmed, {}};
            return follow(spooler, printerName, *id);
        },
        std::move(later));
    return std::nullopt;
}

PrintFollower::Look SpoolerPrinter::follow(std::shared_ptr<const Spooler> spooler, const QString& printer, quint32 id)
{
    // The watch lives inside the closure, which is mutable so that the watch can carry what it has
    // seen from one look to the next. Each job gets a fresh one.
    return [spooler = std::move(spooler), printer, id,
            watch = core::spooler::JobWatch()](qint64 ms) mutable -> std::optional<Word> {
        const core::spooler::Report now = spooler->look(printer, id);
        const std::optional<core::PrintOutcome> outcome = watch.observe(now, ms);
        if (!outcome)
            return std::nullopt;
        return Word{*outcome, now.jobMessage};
    };
}

} // namespace ui::windows

namespace ui {

std::unique_ptr<PrintSink> makeDefaultPrinter() { return std::make_unique<windows::SpoolerPrinter>(); }

} // namespace ui
