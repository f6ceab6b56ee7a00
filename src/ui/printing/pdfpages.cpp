#include "ui/printing/pdfpages.h"

#include "ui/printing/pagerecording.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

QPageLayout::Orientation orientationOf(const QPicture& page)
{
    const QRect r = page.boundingRect();
    return r.width() > r.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

void setUpFor(QPrinter& printer, const QPicture& page)
{
    printer.setDocName(u"Tavimora"_s);
    printer.setPageOrientation(orientationOf(page));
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

} // namespace ui
