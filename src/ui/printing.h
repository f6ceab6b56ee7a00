#pragma once
// A hard copy of a window: the image of its client area with its controls as
// they are, scaled to fit the page with its aspect kept. The window itself does
// not change. Without a printer the user is offered a PDF file instead.
#include <QImage>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace ui {

class Dialogs;

// Where a page goes: the default printer in the program, a PDF file in tests.
class PrintSink {
public:
    virtual ~PrintSink() = default;
    virtual bool available() const = 0;
    virtual QString name() const = 0;
    virtual bool print(const QImage& page) = 0;
};

class DefaultPrinter final : public PrintSink {
public:
    bool available() const override;
    QString name() const override;
    bool print(const QImage& page) override;
};

// Paints `image` on the page of `device`, as large as fits, aspect kept, centred at the top.
bool paintFitted(QPagedPaintDevice& device, const QImage& image);
bool writePdf(const QImage& image, const QString& path);

class PrintService {
public:
    using Done = std::function<void(bool printed)>;
    PrintService(PrintSink& sink, Dialogs& dialogs) : m_sink(sink), m_dialogs(dialogs) {}
    // Prints the window as it is now. Any question about it is asked without
    // holding up the program; `done` hears whether the page went to the
    // printer or into a PDF file. If the window closes while a question is
    // open, the print is dropped without a word and `done` is not called.
    void printWindow(QWidget* window, Done done = {});

private:
    PrintSink& m_sink;
    Dialogs& m_dialogs;
};

} // namespace ui
