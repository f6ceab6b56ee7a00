#pragma once
// A hard copy of a window, drawn on the page at the printer's own resolution,
// as large as fits with its aspect kept. Without a printer the user is
// offered a PDF file instead, and so when the print system says the page did
// not come out.
#include "core/printjob.h"

#include <QDateTime>
#include <QPicture>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace ui {

class Dialogs;
class PrintSink;

class PrintService {
public:
    using Done = std::function<void(bool printed)>;
    PrintService(PrintSink& sink, Dialogs& dialogs) : m_sink(sink), m_dialogs(dialogs) {}
    // Prints the window as it is now. Any question about it is asked without
    // holding up the program, and what is printed is still the window at the
    // call; `done` hears whether the page went to the printer or into a PDF
    // file. If the window closes while a question is open, the print is
    // dropped without a word and `done` is not called. When the print system
    // later says the page did not come out, the user is told, over the
    // window if it is still open, else over the window that is active, else
    // not at all, and offered the page as a PDF file.
    void printWindow(QWidget* window, Done done = {});

    // The file name the save dialog proposes for a page saved at `when`: its
    // date and time, so that one person's result does not replace another's.
    static QString pdfName(const QDateTime& when);

private:
    void offerPdf(QWidget* parent, const QString& question, const QPicture& page, const Done& done);
    // Asks where to save `page`, proposing `suggested`, and saves it there;
    // where it cannot be saved, says why and asks again.
    void savePdf(QWidget* parent, const QString& suggested, const QPicture& page, const Done& done);
    void tellOutcome(QWidget* owner, const QPicture& page, core::PrintOutcome outcome, const QString& reason);

    PrintSink& m_sink;
    Dialogs& m_dialogs;
    QString m_folder; // where the last PDF file of this run was saved; at first, the home folder
    // Outcomes that arrive once the service is gone are dropped.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};

} // namespace ui
