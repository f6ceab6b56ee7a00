#include "ui/platform/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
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
    return ownedBox(new QMessageBox(icon, u"Tavimora"_s, text, buttons, parent));
}

} // namespace

void SystemDialogs::ask(QWidget* parent, const QString& text, std::function<void(bool yes)> answered)
{
    QMessageBox* box = messageBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)] {
        answered(box->standardButton(box->clickedButton()) == QMessageBox::Yes);
    });
    box->open();
}

void SystemDialogs::savePath(QWidget* parent, const QString& suggested, std::function<void(const QString&)> chosen)
{
    const QFileInfo file(suggested);
    auto* dialog = ownedBox(new QFileDialog(parent, u"PDF ファイルとして保存"_s, file.absolutePath(), u"PDF (*.pdf)"_s));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(file.fileName());
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        chosen(result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString());
    });
    dialog->open();
}

void SystemDialogs::tell(QWidget* parent, const QString& text)
{
    messageBox(parent, QMessageBox::Information, text, QMessageBox::Ok)->open();
}

} // namespace ui
