#pragma once
// Where a page goes: the default printer in the program (through CUPS where
// the program is built with it, else through Qt alone), a PDF file in tests.
#include "core/printjob.h"
#include "core/savefailure.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPicture;

namespace ui {

// Why a page was not handed to the printer: the file it goes in could not be
// written (and why), or the printer or its system did not take it.
struct NotSent {
    std::optional<core::SaveFailure> unwritten;
};

class PrintSink {
public:
    // What became of a page, once the print system says, on the interactive
    // thread: the outcome and the system's reason where it gave one.
    using Outcome = std::function<void(core::PrintOutcome, const QString& reason)>;
    virtual ~PrintSink() = default;
    // Whether there is a printer, and its name: the default printer's, as Qt knows them.
    virtual bool available() const;
    virtual QString name() const;
    // None when the page was handed over, and `later` hears what became of
    // it where the sink can know; else why it was not.
    virtual std::optional<NotSent> print(const QPicture& page, Outcome later) = 0;
};

// Whether there is a default printer, and its name, as Qt knows them.
bool hasDefaultPrinter();
QString defaultPrinterName();

// The platform's default printer, one for the program's life: main() makes
// it. Which one is the build's: CUPS's where it is built with libcups.
std::unique_ptr<PrintSink> makeDefaultPrinter();

} // namespace ui
