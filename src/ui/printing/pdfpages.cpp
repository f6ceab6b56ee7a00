/*
 * Draws a recorded page into a PDF held in memory and writes it to disk only once it is complete.
 * Both kinds of document go through paintFitted; they differ in whether resolution and paper are
 * set here or asked of the default printer. A failed drawing travels as an empty byte array, which
 * saveDocument turns into a failure before the path is touched.
 */
#include "ui/printing/pdfpages.h"

#include "ui/printing/pagerecording.h"
#include "ui/printing/wholefile.h"

#include <QBuffer>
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
    // A square page stays portrait, as only a strictly wider one is turned.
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
    // A 600 by 800 page on 9000 by 9000 paper pixels becomes 6750 by 9000: scale 11.25, left
    // offset 1125.
    size.scale(QSizeF(paper.size()), Qt::KeepAspectRatio);
    // Moved before scaling, so the offset counts in device pixels; the clip, set after scaling,
    // counts in the page's own.
    painter.translate((paper.width() - size.width()) / 2, 0);
    painter.scale(size.width() / window.width(), size.height() / window.height());
    painter.setClipRect(page.boundingRect());
    playPage(painter, page);
    return painter.end();
}

QByteArray pdfOf(const QPicture& page)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setResolution(1200);
    pdf.setTitle(u"Tavimora"_s);
    pdf.setCreator(u"Tavimora"_s);
    pdf.setPageOrientation(orientationOf(page));
    // The bytes are read only after paintFitted has ended the painter, which completes the
    // document.
    return paintFitted(pdf, page) ? bytes.data() : QByteArray();
}

QByteArray printerPdfOf(const QPicture& page)
{
    // The printer's paper, margins and resolution, as its PDF output has them.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    setUpFor(printer, page);
    // Taken after setUpFor, so that it holds the orientation, and before the switch to PDF output,
    // which could change it.
    const QPageLayout layout = printer.pageLayout();
    printer.setOutputFormat(QPrinter::PdfFormat);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setResolution(printer.resolution());
    pdf.setTitle(printer.docName());
    pdf.setCreator(u"Tavimora"_s);
    pdf.setPageLayout(layout);
    return paintFitted(pdf, page) ? bytes.data() : QByteArray();
}

namespace {

std::optional<core::SaveFailure> saveDocument(const QByteArray& document, const QString& path)
{
    if (document.isEmpty())
        return core::SaveFailure::Other; // nothing drawn, nothing written
    return saveWhole(document, path);
}

} // namespace

std::optional<core::SaveFailure> writePdf(const QPicture& page, const QString& path)
{
    return saveDocument(pdfOf(page), path);
}

std::optional<core::SaveFailure> writePrinterPdf(const QPicture& page, const QString& path)
{
    return saveDocument(printerPdfOf(page), path);
}

} // namespace ui
