#pragma once
// A recorded page (pagerecording.h) on paper: drawn as large as fits on the
// page with its aspect kept, at the device's own resolution, into a PDF file
// of its own or as the default printer would print it. A file is written
// whole or not at all (wholefile.h).
#include "core/savefailure.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QPagedPaintDevice;
class QPicture;
class QPrinter;

namespace ui {

// The default printer at its own resolution, its page turned as `page` is.
void setUpFor(QPrinter& printer, const QPicture& page);

// Draws `page` on the page of `device`, as large as fits, aspect kept, centred at the top.
bool paintFitted(QPagedPaintDevice& device, const QPicture& page);

// `page` as a PDF document of its own, across if the page is wider than
// high; empty if it could not be drawn.
QByteArray pdfOf(const QPicture& page);
// `page` as the default printer would print it (its paper, margins and
// resolution), as a PDF document; empty if it could not be drawn.
QByteArray printerPdfOf(const QPicture& page);

// Each of those into a file at `path`; none: written whole.
std::optional<core::SaveFailure> writePdf(const QPicture& page, const QString& path);
std::optional<core::SaveFailure> writePrinterPdf(const QPicture& page, const QString& path);

} // namespace ui
