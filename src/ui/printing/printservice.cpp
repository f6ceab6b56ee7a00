#include "ui/printing/printservice.h"

#include "ui/platform/dialogs.h"
#include "ui/printing/pagerecording.h"
#include "ui/printing/pdfpages.h"
#include "ui/printing/printsink.h"
#include "ui/wording/sentences.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>
#include <utility>

using namespace Qt::StringLiterals;

namespace ui {

void PrintService::printWindow(QWidget* window, Done done)
{
    const QPicture page = recordPage(window); // the window as it is at the click
    if (m_sink.available()) {
        const QPointer<QWidget> owner(window);
        const std::weak_ptr<int> alive = m_alive;
        const bool printed =
            m_sink.print(page, [this, alive, owner, page](core::PrintOutcome outcome, const QString& reason) {
                if (alive.lock())
                    tellOutcome(owner, page, outcome, reason);
            });
        if (!printed)
            m_dialogs.tell(window, sentences::printNotSent(m_sink.name()));
        if (done)
            done(printed);
        return;
    }
    offerPdf(window, sentences::noPrinter(), page, done);
}

void PrintService::tellOutcome(QWidget* owner, const QPicture& page, core::PrintOutcome outcome, const QString& reason)
{
    const QString text = sentences::printOutcome(outcome, m_sink.name(), reason);
    QWidget* parent = owner && owner->isVisible() ? owner : QApplication::activeWindow();
    if (text.isEmpty() || !parent)
        return; // printed, or no window left to tell it over
    offerPdf(parent->window(), text + u"\n\n"_s + sentences::saveAsPdf(), page, {});
}

void PrintService::offerPdf(QWidget* parent, const QString& question, const QPicture& page, const Done& done)
{
    auto report = [done](bool printed) {
        if (done)
            done(printed);
    };
    const QPointer<QWidget> owner(parent);
    m_dialogs.ask(parent, question, [this, owner, page, report](bool yes) {
        if (!yes || !owner)
            return report(false);
        m_dialogs.savePath(owner, QDir::home().filePath(u"tavimora.pdf"_s),
                           [this, owner, page, report](const QString& path) {
                               if (path.isEmpty() || !owner)
                                   return report(false);
                               const bool saved = writePdf(page, path);
                               m_dialogs.tell(owner, sentences::pdfSaved(path, saved));
                               report(saved);
                           });
    });
}

} // namespace ui
