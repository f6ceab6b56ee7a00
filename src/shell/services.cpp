/*
 * Carries out the screens' requests to the user through Qt's modal static dialogs, each of which
 * returns only once its box is closed.
 */
#include "shell/services.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace shell {

void SystemBeeper::beep() { QApplication::beep(); }

bool SystemDialogs::ask(QWidget* parent, const QString& text)
{
    // Yes is the default button, so Return accepts; any other result counts as no.
    return QMessageBox::question(parent, u"Tavimora"_s, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes)
           == QMessageBox::Yes;
}

QString SystemDialogs::savePath(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, u"PDF ファイルとして保存"_s, suggested, u"PDF (*.pdf)"_s);
}

void SystemDialogs::tell(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, u"Tavimora"_s, text);
}

} // namespace shell
