#include "ui/windows/spoolerprinter.h"

#include "ui/printing/pdfpages.h"

#include <QCoreApplication>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace ui::windows {

using Clock = std::chrono::steady_clock;

SpoolerPrinter::SpoolerPrinter(std::unique_ptr<Spooler> spooler, Paint paint, std::chrono::milliseconds lookEvery)
    : m_spooler(std::move(spooler)), m_paint(std::move(paint)), m_lookEvery(lookEvery)
{}

bool SpoolerPrinter::paintOnPrinter(const QString& printerName, const QString& document, const QPicture& page)
{
    QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    setUpFor(printer, page);
    printer.setDocName(document);
    return paintFitted(printer, page);
}

SpoolerPrinter::~SpoolerPrinter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

QString SpoolerPrinter::documentName(int n)
{
    return u"Tavimora 視力測定の結果 (%1-%2)"_s.arg(QCoreApplication::applicationPid()).arg(n);
}

std::optional<NotSent> SpoolerPrinter::print(const QPicture& page, Outcome later)
{
    const QString printerName = defaultPrinterName();
    if (!core::spooler::takesJobs(m_spooler->printer(printerName)))
        return NotSent{};
    const QString document = documentName(++m_printed);
    if (!m_paint(printerName, document, page))
        return NotSent{};
    const std::optional<quint32> id = m_spooler->jobNamed(printerName, document);
    if (!id) {
        // Handed over, and not in the queue: the spooler does not say what became of it.
        deliver(later, core::PrintOutcome::Unconfirmed, {});
        return std::nullopt;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_new.push_back({printerName, *id, Clock::now(), {}, std::move(later)});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
    return std::nullopt;
}

void SpoolerPrinter::run()
{
    std::vector<Followed> followed;
    std::unique_lock lock(m_mutex);
    while (!m_ending) {
        std::move(m_new.begin(), m_new.end(), std::back_inserter(followed));
        m_new.clear();
        lock.unlock();
        std::erase_if(followed, [this](Followed& f) { return followedToEnd(f); });
        lock.lock();
        if (followed.empty())
            m_wake.wait(lock, [this] { return m_ending || !m_new.empty(); });
        else
            m_wake.wait_for(lock, m_lookEvery, [this] { return m_ending || !m_new.empty(); });
    }
}

bool SpoolerPrinter::followedToEnd(Followed& f)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - f.sent).count();
    if (ms > core::kFollowJobMs)
        return true; // followed long enough: nothing more is said
    const core::spooler::Report now = m_spooler->look(f.printer, f.id);
    const std::optional<core::PrintOutcome> outcome = f.watch.observe(now, ms);
    if (outcome)
        deliver(f.later, *outcome, now.jobMessage);
    return outcome.has_value();
}

void SpoolerPrinter::deliver(const Outcome& later, core::PrintOutcome outcome, const QString& reason)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_ending)
            return;
    }
    const auto tell = [later, outcome, reason] { later(outcome, reason); };
    QMetaObject::invokeMethod(&m_receiver, tell, Qt::QueuedConnection);
}

} // namespace ui::windows

namespace ui {

std::unique_ptr<PrintSink> makeDefaultPrinter() { return std::make_unique<windows::SpoolerPrinter>(); }

} // namespace ui
