/*
 * Puts the image of a window on paper or into a PDF file. printWindow takes the image at once and
 * gives it to the sink if that is available; otherwise two questions follow one another, their
 * callbacks carrying the image and the report along. DefaultPrinter and writePdf both turn the
 * page to suit the image and leave the drawing to paintFitted.
 */
#include "ui/printing.h"

#include "ui/services.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace ui {

bool DefaultPrinter::available() const { return !QPrinterInfo::defaultPrinter().isNull(); }

QString DefaultPrinter::name() const { return QPrinterInfo::defaultPrinter().printerName(); }

bool DefaultPrinter::print(const QImage& page)
{
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(u"Tavimora"_s);
    printer.setPageOrientation(page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return paintFitted(printer, page);
}

bool paintFitted(QPagedPaintDevice& device, const QImage& image)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Only the size of this rectangle is used: the painter's origin is already the corner of the
    // printable area, so adding the offset would count the margins twice.
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    QSizeF size = image.size() / image.devicePixelRatio();
    // An 800 x 600 image on a 3000 x 2100 page grows by 3.5, the smaller of the two ratios, to
    // 2800 x 2100, and starts 100 pixels from the left.
    size.scale(QSizeF(page.size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((page.width() - size.width()) / 2, 0), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return painter.end();
}

bool writePdf(const QImage& image, const QString& path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(300);
    pdf.setTitle(u"Tavimora"_s);
    pdf.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return paintFitted(pdf, image);
}

void PrintService::printWindow(QWidget* window, Done done)
{
    auto report = [done](bool printed) {
        if (done)
            done(printed);
    };
    const QImage page = window->grab().toImage(); // the window as it is at the click
    if (m_sink.available()) {
        const bool printed = m_sink.print(page);
        if (!printed)
            m_dialogs.tell(window, u"プリンタ「%1」に印刷できませんでした。プリンタの状態を確かめて下さい。"_s.arg(m_sink.name()));
        report(printed);
        return;
    }
    // The answers may come after the window is gone; the pointer is then null. The callbacks also
    // hold `this`, so the service must outlive an open question.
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
