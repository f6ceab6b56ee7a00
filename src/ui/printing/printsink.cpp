#include "ui/printing/printsink.h"

#include <QPrinterInfo>

namespace ui {

bool hasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

QString defaultPrinterName() { return QPrinterInfo::defaultPrinter().printerName(); }

} // namespace ui
