#include "ui/printing/printing.h"

#include "ui/platform/dialogs.h"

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

bool DefaultPrinter::print(const QPicture& page)
{
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(u"Tavimora"_s);
    printer.setPageOrientation(orientationOf(page));
    return paintFitted(printer, page);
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
    auto report = [done](bool printed) {
        if (done)
            done(printed);
    };
    const QPicture page = recordPage(window); // the window as it is at the click
    if (m_sink.available()) {
        const bool printed = m_sink.print(page);
        if (!printed)
            m_dialogs.tell(window, u"プリンタ「%1」に印刷できませんでした。プリンタの状態を確かめて下さい。"_s.arg(m_sink.name()));
        report(printed);
        return;
    }
    const QPointer<QWidget> owner(window);
    m_dialogs.ask(window, u"プリンタが見つかりません。画面のハードコピーを PDF ファイルとして保存しますか？"_s,
                  [this, owner, page, report](bool yes) {
        if (!yes || !owner)
            return report(false);
        m_dialogs.savePath(owner, QDir::home().filePath(u"tavimora.pdf"_s),
                           [this, owner, page, report](const QString& path) {
            if (path.isEmpty() || !owner)
                return report(false);
            const bool saved = writePdf(page, path);
            m_dialogs.tell(owner, saved ? u"PDF ファイル「%1」に保存しました。"_s.arg(path)
                                        : u"PDF ファイル「%1」を保存できませんでした。"_s.arg(path));
            report(saved);
        });
    });
}

} // namespace ui
