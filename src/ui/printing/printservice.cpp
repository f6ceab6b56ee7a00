/*
 * Prints a window from a recording made at the call, so later questions and retries use the same
 * page however the window changes. Without a printer, or when the page was not written or a bad
 * outcome is reported later, control passes to offerPdf and on to savePdf, which repeats until the
 * page is saved or the user gives up. Answers arrive through callbacks, so each holds its window
 * by QPointer and tests it before going on.
 */
#include "ui/printing/printservice.h"

#include "ui/platform/dialogs.h"
#include "ui/printing/pagerecording.h"
#include "ui/printing/pdfpages.h"
#include "ui/printing/printsink.h"
#include "ui/wording/sentences.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <utility>

using namespace Qt::StringLiterals;

namespace ui {

void PrintService::printWindow(QWidget* window, Done done)
{
    const QPicture page = recordPage(window); // the window as it is at the click
    if (!m_sink.available())
        return offerPdf(window, sentences::noPrinter(), page, done);
    const QPointer<QWidget> owner(window);
    const std::weak_ptr<int> alive = m_alive;
    const std::optional<NotSent> notSent =
        m_sink.print(page, [this, alive, owner, page](core::PrintOutcome outcome, const QString& reason) {
            // Tested before any member is used: the outcome may come after the service is gone,
            // when `this` is no longer valid.
            if (alive.lock())
                tellOutcome(owner, page, outcome, reason);
        });
    if (!notSent) {
        // True means handed over, not printed: a bad outcome heard later is told to the user but
        // not to `done`.
        if (done)
            done(true);
        return;
    }
    if (notSent->unwritten) // the page never reached the printer: it may still be kept elsewhere
        return offerPdf(
            window, sentences::pageNotWritten(m_sink.name(), *notSent->unwritten) + u"\n\n"_s + sentences::saveAsPdf(),
            page, done);
    m_dialogs.tell(window, sentences::printNotSent(m_sink.name()));
    if (done)
        done(false);
}

QString PrintService::pdfName(const QDateTime& when)
{
    // The time has hyphens too, since Windows allows no colon in a file name; two pages within one
    // minute get the same suggestion.
    return sentences::pdfName(when.toString(u"yyyy-MM-dd HH-mm"_s));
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
    const QPointer<QWidget> owner(parent);
    m_dialogs.ask(parent, question, [this, owner, page, done](bool yes) {
        if (!yes || !owner) {
            if (done)
                done(false);
            return;
        }
        // The name takes the time of the answer, not of the click that recorded the page.
        const QString folder = m_folder.isEmpty() ? QDir::homePath() : m_folder;
        savePdf(owner, QDir(folder).filePath(pdfName(QDateTime::currentDateTime())), page, done);
    });
}

void PrintService::savePdf(QWidget* parent, const QString& suggested, const QPicture& page, const Done& done)
{
    auto report = [done](bool saved) {
        if (done)
            done(saved);
    };
    const QPointer<QWidget> owner(parent);
    m_dialogs.savePath(parent, suggested, [this, owner, page, report, done](const QString& path) {
        if (path.isEmpty() || !owner)
            return report(false);
        const std::optional<core::SaveFailure> failure = writePdf(page, path);
        if (!failure) {
            // Set only after a success, so a failed save leaves the earlier folder as the next
            // suggestion.
            m_folder = QFileInfo(path).absolutePath();
            m_dialogs.tell(owner, sentences::pdfSaved(path));
            return report(true);
        }
        // Nothing was written: the page can still be kept somewhere else.
        m_dialogs.ask(owner, sentences::pdfNotSaved(path, *failure) + u"\n\n"_s + sentences::saveElsewhere(),
                      [this, owner, page, path, report, done](bool yes) {
                          if (!yes || !owner)
                              return report(false);
                          // The path that failed is suggested again for the user to change, and
                          // `done` is passed on uncalled, so that only the last round answers it.
                          savePdf(owner, path, page, done);
                      });
    });
}

} // namespace ui
