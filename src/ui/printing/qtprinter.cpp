// Builds without libcups: the default printer through Qt alone, which never
// learns what became of a page.
#include "ui/printing/pdfpages.h"
#include "ui/printing/printsink.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace ui {
namespace {

class QtPrinter final : public PrintSink {
public:
    std::optional<NotSent> print(const QPicture& page, Outcome /*later: Qt does not say*/) override
    {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        setUpFor(printer, page);
        if (!paintFitted(printer, page))
            return NotSent{};
        return std::nullopt;
    }
};

} // namespace

std::unique_ptr<PrintSink> makeDefaultPrinter() { return std::make_unique<QtPrinter>(); }

} // namespace ui
