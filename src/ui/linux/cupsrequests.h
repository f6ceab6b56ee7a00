#pragma once
// What the CUPS printer asks of CUPS, request by request: the state of a
// printer and of a job, a printer's address, and a file to print. Every
// answer and every connection is held by an owner that frees it when it
// goes. Each call needs libcups loaded (cupsLibrary()).
#include "core/printjob.h"
#include "ui/linux/cupslibrary.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace ui::cups {

// libcups, loaded already.
inline const CupsLibrary& library() { return *cupsLibrary(); }

// An answer of CUPS's, deleted when it goes.
struct DeleteResponse {
    void operator()(ipp_t* response) const { library().ippDelete(response); }
};
using Response = std::unique_ptr<ipp_t, DeleteResponse>;

// A connection to the CUPS daemon, closed when it goes.
struct CloseConnection {
    void operator()(http_t* http) const { library().httpClose(http); }
};
using Connection = std::unique_ptr<http_t, CloseConnection>;

// The printer's state, and the job's where `job` is one; none when CUPS did not answer.
std::optional<core::PrintReport> look(http_t* http, const QByteArray& printerUri, int job);

// The printer's own address as CUPS gives it (a queue, a class or an instance's printer).
QByteArray printerUriOf(http_t* http, const QByteArray& printer);

// Sends the PDF file `file` to `printer` on paper `media`, across where
// `landscape`: the job's id, or 0 where CUPS did not take it.
int printFile(http_t* http, const QByteArray& printer, const QString& file, const QByteArray& media, bool landscape);

} // namespace ui::cups
