/*
 * The base sink's answers, which a sink may override, ask Qt for the default printer anew at each
 * call.
 */
#include "ui/printing/printsink.h"

#include <QPrinterInfo>

namespace ui {

bool hasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

QString defaultPrinterName() { return QPrinterInfo::defaultPrinter().printerName(); }

bool PrintSink::available() const { return hasDefaultPrinter(); }

QString PrintSink::name() const { return defaultPrinterName(); }

} // namespace ui
