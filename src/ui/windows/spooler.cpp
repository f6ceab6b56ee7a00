/*
 * Answers questions about a printer and its jobs from winspool. Each method opens the printer for
 * itself, closes it on return and keeps nothing for the next call, so no order of calls is needed.
 * Answers of varying length go through one helper that asks for the size and then for the data. A
 * failed call ends as an empty optional or an unfilled part of the report, not as an error code.
 */
#include "ui/windows/spooler.h"

#include <string>
#include <vector>
#include <windows.h>
#include <winspool.h>

namespace ui::windows {
namespace {

// A printer opened for looking at it and its jobs, closed when it goes.
class PrinterHandle {
public:
    explicit PrinterHandle(const QString& name)
    {
        // OpenPrinterW takes a pointer to non-const characters, so the name needs a buffer of its
        // own.
        std::wstring wide = name.toStdWString();
        PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_USE};
        if (!OpenPrinterW(wide.data(), &m_handle, &access))
            m_handle = nullptr;
    }
    ~PrinterHandle()
    {
        if (m_handle)
            ClosePrinter(m_handle);
    }
    // A copy would close the same handle a second time.
    PrinterHandle(const PrinterHandle&) = delete;
    PrinterHandle& operator=(const PrinterHandle&) = delete;
    HANDLE handle() const { return m_handle; }

private:
    HANDLE m_handle = nullptr;
};

// A winspool answer of the size it asks for: asked once for its size, then for
// the whole; empty where the call fails.
template <typename Call>
std::vector<BYTE> sized(Call call)
{
    DWORD needed = 0;
    // This call is expected to fail for want of a buffer, so its result is ignored and only the
    // size counts.
    call(nullptr, 0, &needed);
    if (needed == 0)
        return {};
    std::vector<BYTE> buffer(needed);
    // The answer can outgrow the buffer between the two calls, as when a job joins the queue; the
    // call then fails, and the caller sees the same empty result as for no answer.
    if (!call(buffer.data(), needed, &needed))
        return {};
    return buffer;
}

std::optional<core::spooler::PrinterReport> printerOf(HANDLE printer)
{
    const std::vector<BYTE> info =
        sized([&](BYTE* data, DWORD size, DWORD* needed) { return GetPrinterW(printer, 2, data, size, needed); });
    if (info.size() < sizeof(PRINTER_INFO_2W))
        return std::nullopt;
    const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
    return core::spooler::PrinterReport{quint32(p->Status), quint32(p->Attributes)};
}

} // namespace

std::optional<core::spooler::PrinterReport> WinSpooler::printer(const QString& name) const
{
    const PrinterHandle printer(name);
    return printer.handle() ? printerOf(printer.handle()) : std::nullopt;
}

std::optional<quint32> WinSpooler::jobNamed(const QString& printer, const QString& document) const
{
    const PrinterHandle opened(printer);
    if (!opened.handle())
        return std::nullopt;
    constexpr DWORD kJobs = 1000; // more than a queue holds
    DWORD count = 0;
    const std::vector<BYTE> jobs = sized([&](BYTE* data, DWORD size, DWORD* needed) {
        return EnumJobsW(opened.handle(), 0, kJobs, 1, data, size, needed, &count);
    });
    const auto* job = reinterpret_cast<const JOB_INFO_1W*>(jobs.data());
    // The loop runs on after a match, so a later one replaces it: with jobs 7 and 9 of one name,
    // listed in that order, the result is 9.
    std::optional<quint32> found; // the newest of that name
    for (DWORD i = 0; !jobs.empty() && i < count; ++i)
        if (job[i].pDocument && QString::fromWCharArray(job[i].pDocument) == document)
            found = quint32(job[i].JobId);
    return found;
}

core::spooler::Report WinSpooler::look(const QString& printer, quint32 id) const
{
    const PrinterHandle opened(printer);
    if (!opened.handle())
        return {};
    core::spooler::Report report;
    report.printer = printerOf(opened.handle());
    const std::vector<BYTE> info = sized(
        [&](BYTE* data, DWORD size, DWORD* needed) { return GetJobW(opened.handle(), id, 1, data, size, needed); });
    if (info.size() >= sizeof(JOB_INFO_1W)) {
        const auto* job = reinterpret_cast<const JOB_INFO_1W*>(info.data());
        report.job = quint32(job->Status);
        // pStatus may be null, and its text lies inside `info`, so it is copied out before that
        // buffer goes.
        if (job->pStatus)
            report.jobMessage = QString::fromWCharArray(job->pStatus);
    }
    return report;
}

} // namespace ui::windows
