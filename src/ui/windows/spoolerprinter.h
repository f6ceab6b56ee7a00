#pragma once
// The default printer on Windows: the page goes through Qt's print engine to
// the spooler, and the spooler is asked what became of it. Before sending,
// the printer must be there; once sent, its job is found by the document's
// name, which is the page's own, and followed by its id on a thread of the
// printer's own, never holding up the screen, until the spooler says it is
// printed or deleted, or it stays stopped. Ends at once when the program does.
#include "ui/printing/printsink.h"
#include "ui/windows/spooler.h"

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ui::windows {

class SpoolerPrinter final : public PrintSink {
public:
    // Draws `page` as the document `document` on the printer `printer`
    // through Qt's print engine; whether it was handed to the spooler whole.
    using Paint = std::function<bool(const QString& printer, const QString& document, const QPicture& page)>;
    static bool paintOnPrinter(const QString& printer, const QString& document, const QPicture& page);

    // `spooler` and `paint` are Windows's and Qt's own but in tests, which look more often.
    explicit SpoolerPrinter(std::unique_ptr<Spooler> spooler = std::make_unique<WinSpooler>(),
                            Paint paint = paintOnPrinter,
                            std::chrono::milliseconds lookEvery = std::chrono::milliseconds(250));
    ~SpoolerPrinter() override;
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

    bool available() const override { return hasDefaultPrinter(); }
    QString name() const override { return defaultPrinterName(); }
    std::optional<NotSent> print(const QPicture& page, Outcome later) override;

    // The name of the document of the page printed `n`th in this run: what the
    // spooler's queue shows, and how the job is found.
    static QString documentName(int n);

private:
    struct Followed {
        QString printer;
        quint32 id = 0;
        std::chrono::steady_clock::time_point sent;
        core::spooler::JobWatch watch;
        Outcome later;
    };
    void run();
    // Looks at the job once; whether there is nothing more to follow.
    bool followedToEnd(Followed& f);
    void deliver(const Outcome& later, core::PrintOutcome outcome, const QString& reason);

    const std::unique_ptr<Spooler> m_spooler;
    const Paint m_paint;
    const std::chrono::milliseconds m_lookEvery;
    int m_printed = 0;  // pages handed over in this run
    QObject m_receiver; // outcomes reach the interactive thread through it
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Followed> m_new; // sent, not yet taken up by the thread
    bool m_ending = false;
    std::thread m_thread; // started with the first page
};

} // namespace ui::windows
