#pragma once
// The default printer on Windows: the page goes through Qt's print engine to
// the spooler, and the spooler is asked what became of it. Before sending,
// the printer must be there. The printer's follower then draws the page for
// the spooler on its own thread, finds its job by the document's name, which
// is the page's own, and follows it by its id until the spooler says it is
// printed or deleted, or it stays stopped. Ends at once when the program does.
#include "ui/printing/printfollower.h"
#include "ui/printing/printsink.h"
#include "ui/windows/spooler.h"

#include <chrono>
#include <functional>
#include <memory>

namespace ui::windows {

class SpoolerPrinter final : public PrintSink {
public:
    // Draws `page` as the document `document` on the printer `printer`
    // through Qt's print engine; whether it was handed to the spooler whole.
    // Called on the follower's thread.
    using Paint = std::function<bool(const QString& printer, const QString& document, const QPicture& page)>;
    static bool paintOnPrinter(const QString& printer, const QString& document, const QPicture& page);

    // `spooler` and `paint` are Windows's and Qt's own but in tests, which look more often.
    explicit SpoolerPrinter(std::unique_ptr<Spooler> spooler = std::make_unique<WinSpooler>(),
                            Paint paint = paintOnPrinter,
                            std::chrono::milliseconds lookEvery = std::chrono::milliseconds(250));
    ~SpoolerPrinter() override;
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

    std::optional<NotSent> print(const QPicture& page, Outcome later) override;

    // The name of the document of the page printed `n`th in this run: what the
    // spooler's queue shows, and how the job is found.
    static QString documentName(int n);

private:
    // How the follower looks at the job `id` on `printer`.
    static PrintFollower::Look follow(std::shared_ptr<const Spooler> spooler, const QString& printer, quint32 id);

    const std::shared_ptr<const Spooler> m_spooler; // the follower's sends and looks hold it too
    const Paint m_paint;
    int m_printed = 0; // pages handed over in this run
    PrintFollower m_follower;
};

} // namespace ui::windows
