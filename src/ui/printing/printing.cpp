#include "ui/printing/printing.h"

#include "ui/platform/dialogs.h"
#include "ui/wording/sentences.h"
#ifdef TAVIMORA_CUPS
#include "ui/printing/cupsprinter.h"
#endif

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace ui {

bool DefaultPrinter::available() const { return !QPrinterInfo::defaultPrinter().isNull(); }

QString DefaultPrinter::name() const { return QPrinterInfo::defaultPrinter().printerName(); }

namespace {

QPageLayout::Orientation orientationOf(const QPicture& page)
{
    const QRect r = page.boundingRect();
    return r.width() > r.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// While a page is recorded, the window's texts are set in fonts that may fall
// back to other fonts. Qt's PDF writer emboldens and slants a face that has no
// bold or italic of its own only for such a font; the screens' fonts may not
// fall back (that would cost a search through the system's fonts at start-up).
class PaperFonts {
public:
    explicit PaperFonts(QWidget* window)
    {
        // The window's font reaches the controls that have none of their own.
        m_set.push_back({window, window->testAttribute(Qt::WA_SetFont) ? window->font() : QFont()});
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->testAttribute(Qt::WA_SetFont))
                m_set.push_back({w, w->font()});
        for (const auto& [widget, font] : m_set) {
            QFont paper = widget->font();
            paper.setStyleStrategy(QFont::StyleStrategy(paper.styleStrategy() & ~QFont::NoFontMerging));
            widget->setFont(paper);
        }
    }
    ~PaperFonts()
    {
        for (const auto& [widget, font] : m_set)
            widget->setFont(font); // an empty font: the window's own inherited again
    }
    PaperFonts(const PaperFonts&) = delete;
    PaperFonts& operator=(const PaperFonts&) = delete;

private:
    std::vector<std::pair<QWidget*, QFont>> m_set;
};

} // namespace

QPicture recordPage(QWidget* window)
{
    QPicture page;
    {
        const PaperFonts fonts(window);
        QPainter painter(&page);
        // The controls see a painter that draws no pixels, and draw shapes and text.
        window->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    page.setBoundingRect(QRect(QPoint(), window->size()));
    return page;
}

void playPage(QPainter& painter, const QPicture& page)
{
    // A picture plays in its own logical pixels stretched to the device's
    // resolution (a 1200-dpi printer would show a twelfth of the page); undo
    // that, so that the painter's own transformation alone places the page.
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(qreal(page.logicalDpiX()) / device->logicalDpiX(), qreal(page.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

namespace {

// The default printer at its own resolution, its page turned as `page` is.
void setUpFor(QPrinter& printer, const QPicture& page)
{
    printer.setDocName(u"Tavimora"_s);
    printer.setPageOrientation(orientationOf(page));
}

} // namespace

bool DefaultPrinter::print(const QPicture& page, Outcome /*later: Qt does not say*/)
{
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    setUpFor(printer, page);
    return paintFitted(printer, page);
}

bool writePrinterPdf(const QPicture& page, const QString& path)
{
    // The printer's paper and margins, kept when the output becomes a PDF file.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    setUpFor(printer, page);
    const QPageLayout layout = printer.pageLayout();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(layout);
    return paintFitted(printer, page);
}

std::unique_ptr<PrintSink> makeDefaultPrinter()
{
#ifdef TAVIMORA_CUPS
    return std::make_unique<CupsPrinter>();
#else
    return std::make_unique<DefaultPrinter>();
#endif
}

bool paintFitted(QPagedPaintDevice& device, const QPicture& page)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSizeF window = page.boundingRect().size();
    QSizeF size = window;
    size.scale(QSizeF(paper.size()), Qt::KeepAspectRatio);
    painter.translate((paper.width() - size.width()) / 2, 0);
    painter.scale(size.width() / window.width(), size.height() / window.height());
    painter.setClipRect(page.boundingRect());
    playPage(painter, page);
    return painter.end();
}

bool writePdf(const QPicture& page, const QString& path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(1200);
    pdf.setTitle(u"Tavimora"_s);
    pdf.setCreator(u"Tavimora"_s);
    pdf.setPageOrientation(orientationOf(page));
    return paintFitted(pdf, page);
}

void PrintService::printWindow(QWidget* window, Done done)
{
    const QPicture page = recordPage(window); // the window as it is at the click
    if (m_sink.available()) {
        const QPointer<QWidget> owner(window);
        const std::weak_ptr<int> alive = m_alive;
        const bool printed =
            m_sink.print(page, [this, alive, owner, page](core::PrintOutcome outcome, const QString& reason) {
                if (alive.lock())
                    tellOutcome(owner, page, outcome, reason);
            });
        if (!printed)
            m_dialogs.tell(window, sentences::printNotSent(m_sink.name()));
        if (done)
            done(printed);
        return;
    }
    offerPdf(window, sentences::noPrinter(), page, done);
}

void PrintService::tellOutcome(QWidget* owner, const QPicture& page, core::PrintOutcome outcome, const QString& reason)
{
    const QString text = sentences::printOutcome(outcome, m_sink.name(), reason);
    QWidget* parent = owner && owner->isVisible() ? owner : QApplication::activeWindow();
    if (text.isEmpty() || !parent)
        return; // printed, or no window left to tell it over
    offerPdf(parent->window(), text + u"\n\n"_s + sentences::saveAsPdf(), page, {});
}

void PrintService::offerPdf(QWidget* parent, const QString& question, const QPicture& page, const Done& done)
{
    auto report = [done](bool printed) {
        if (done)
            done(printed);
    };
    const QPointer<QWidget> owner(parent);
    m_dialogs.ask(parent, question, [this, owner, page, report](bool yes) {
        if (!yes || !owner)
            return report(false);
        m_dialogs.savePath(owner, QDir::home().filePath(u"tavimora.pdf"_s),
                           [this, owner, page, report](const QString& path) {
                               if (path.isEmpty() || !owner)
                                   return report(false);
                               const bool saved = writePdf(page, path);
                               m_dialogs.tell(owner, sentences::pdfSaved(path, saved));
                               report(saved);
                           });
    });
}

} // namespace ui
