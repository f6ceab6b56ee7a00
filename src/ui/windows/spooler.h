#pragma once
// The few calls the printer makes of the Windows print spooler (winspool),
// behind a seam that tests fake. Each call opens the printer by name for
// itself, so that any thread may make it.
#include "core/spoolerjob.h"

#include <QString>
#include <optional>

namespace ui::windows {

class Spooler {
public:
    virtual ~Spooler() = default;
    // The printer's status and attributes (GetPrinterW, PRINTER_INFO_2);
    // none where the spooler has no printer of that name.
    virtual std::optional<core::spooler::PrinterReport> printer(const QString& name) const = 0;
    // The id of the printer's job of the document named `document`
    // (EnumJobsW); none where the spooler lists no such job.
    virtual std::optional<quint32> jobNamed(const QString& printer, const QString& document) const = 0;
    // One look at the printer and at its job `id` (GetJobW, JOB_INFO_1).
    virtual core::spooler::Report look(const QString& printer, quint32 id) const = 0;
};

// Windows's own.
class WinSpooler final : public Spooler {
public:
    std::optional<core::spooler::PrinterReport> printer(const QString& name) const override;
    std::optional<quint32> jobNamed(const QString& printer, const QString& document) const override;
    core::spooler::Report look(const QString& printer, quint32 id) const override;
};

} // namespace ui::windows
