#pragma once
// A hard copy of a window: its client area with its controls as they are at
// the moment of the click, recorded as drawing commands (texts in their fonts,
// fills, frames and rings as shapes) and drawn on the page at the printer's
// own resolution, as large as fits with its aspect kept. What the window shows
// does not change: for the recording only, its fonts may fall back to other
// fonts (so that bold and italic survive on paper), and are set back within
// the click. Without a printer the user is offered a PDF file instead, and so
// when the print system says the page did not come out.
#include "core/printjob.h"

#include <QPicture>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace ui {

class Dialogs;

// The window's client area as it is now, as drawing commands; its bounding
// rectangle is the client area, in logical pixels.
QPicture recordPage(QWidget* window);

// Draws `page` with one of its logical pixels to one unit of `painter`,
// whatever the resolution of the painter's device.
void playPage(QPainter& painter, const QPicture& page);

// Where a page goes: the default printer in the program, a PDF file in tests.
class PrintSink {
public:
    // What became of a page, once the print system says, on the interactive
    // thread: the outcome and the system's reason where it gave one.
    using Outcome = std::function<void(core::PrintOutcome, const QString& reason)>;
    virtual ~PrintSink() = default;
    virtual bool available() const = 0;
    virtual QString name() const = 0;
    // False when the page could not be handed over at all; `later` hears
    // what became of it where the sink can know.
    virtual bool print(const QPicture& page, Outcome later) = 0;
};

// The default printer through Qt alone, where CUPS is not the print system:
// it never learns what became of a page.
class DefaultPrinter : public PrintSink {
public:
    bool available() const override;
    QString name() const override;
    bool print(const QPicture& page, Outcome later) override;
};

// The platform's default printer: through CUPS where the program is built with it.
std::unique_ptr<PrintSink> makeDefaultPrinter();

// The page drawn for the default printer (its paper, margins and resolution) into a PDF file.
bool writePrinterPdf(const QPicture& page, const QString& path);

// Draws `page` on the page of `device`, as large as fits, aspect kept, centred at the top.
bool paintFitted(QPagedPaintDevice& device, const QPicture& page);
// The same into a PDF file of its own, across if the page is wider than high.
bool writePdf(const QPicture& page, const QString& path);

class PrintService {
public:
    using Done = std::function<void(bool printed)>;
    PrintService(PrintSink& sink, Dialogs& dialogs) : m_sink(sink), m_dialogs(dialogs) {}
    // Prints the window as it is now. Any question about it is asked without
    // holding up the program, and what is printed is still the window at the
    // call; `done` hears whether the page went to the printer or into a PDF
    // file. If the window closes while a question is open, the print is
    // dropped without a word and `done` is not called. When the print system
    // later says the page did not come out, the user is told, over the
    // window if it is still open, else over the window that is active, else
    // not at all, and offered the page as a PDF file.
    void printWindow(QWidget* window, Done done = {});

private:
    void offerPdf(QWidget* parent, const QString& question, const QPicture& page, const Done& done);
    void tellOutcome(QWidget* owner, const QPicture& page, core::PrintOutcome outcome, const QString& reason);

    PrintSink& m_sink;
    Dialogs& m_dialogs;
    // Outcomes that arrive once the service is gone are dropped.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};

} // namespace ui
