/*
 * Asks, tells and picks a save path without blocking: each method opens its box and returns at
 * once. Answers come later through the callback, run from the box's finished signal; tell()
 * reports nothing back. Each box deletes itself once closed, so no caller holds a pointer to it.
 */
#include "ui/platform/dialogs.h"

#include "ui/platform/filecolumns.h"
#include "ui/wording/phrases.h"
#include "ui/wording/qtwords.h"
#include "ui/wording/sentences.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

// A box owned by its window, modal to that window only, gone once answered.
template <typename Box>
Box* ownedBox(Box* box)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    return box;
}

QMessageBox* messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                        QMessageBox::StandardButtons buttons)
{
    // The sentence wraps between phrases; screen readers read it whole from its label.
    QMessageBox* box = ownedBox(new QMessageBox(icon, u"Tavimora"_s, phrased(text), buttons, parent));
    // This is the object name Qt gives the text label; if it is not found, only the accessible
    // name is left unset.
    if (auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s))
        label->setAccessibleName(text);
    return box;
}

} // namespace

void SystemDialogs::ask(QWidget* parent, const QString& text, std::function<void(bool yes)> answered)
{
    QMessageBox* box = messageBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
    // はい and いいえ, from Qt's Japanese or, where it has none, from ours.
    for (auto [which, ours] :
         {std::pair{QMessageBox::Yes, sentences::yes()}, std::pair{QMessageBox::No, sentences::no()}})
        if (QAbstractButton* button = box->button(which); !hasJapanese(button->text()))
            button->setText(ours);
    box->setDefaultButton(QMessageBox::Yes);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)] {
        // Only Yes gives true. Escape or closing the box counts as No, the one button here with a
        // rejecting role.
        answered(box->standardButton(box->clickedButton()) == QMessageBox::Yes);
    });
    box->open();
}

void SystemDialogs::savePath(QWidget* parent, const QString& suggested, std::function<void(const QString&)> chosen)
{
    // Split in two: "/home/a/report.pdf" opens the dialog in "/home/a" with "report.pdf" filled
    // in. A bare file name opens it in the current directory.
    const QFileInfo file(suggested);
    auto* dialog = ownedBox(new QFileDialog(parent, sentences::savePdfTitle(), file.absolutePath(), u"PDF (*.pdf)"_s));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setProxyModel(new JapaneseFileColumns(dialog));
    dialog->selectFile(file.fileName());
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        // A cancelled dialog passes an empty string, so `chosen` is called either way and must
        // take empty as no choice. value(0) also gives an empty string should the list be empty.
        chosen(result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString());
    });
    dialog->open();
}

void SystemDialogs::tell(QWidget* parent, const QString& text)
{
    messageBox(parent, QMessageBox::Information, text, QMessageBox::Ok)->open();
}

} // namespace ui
