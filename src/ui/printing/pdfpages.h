#pragma once
// A recorded page (pagerecording.h) on paper: drawn as large as fits on the
// page with its aspect kept, at the device's own resolution, into a PDF file
// of its own or as the default printer would print it.
#include <QString>

class QPagedPaintDevice;
class QPicture;
class QPrinter;

namespace ui {

// The default printer at its own resolution, its page turned as `page` is.
void setUpFor(QPrinter& printer, const QPicture& page);

// Draws `page` on the page of `device`, as large as fits, aspect kept, centred at the top.
bool paintFitted(QPagedPaintDevice& device, const QPicture& page);
// The same into a PDF file of its own, across if the page is wider than high.
bool writePdf(const QPicture& page, const QString& path);
// The page drawn for the default printer (its paper, margins and resolution) into a PDF file.
bool writePrinterPdf(const QPicture& page, const QString& path);

} // namespace ui
