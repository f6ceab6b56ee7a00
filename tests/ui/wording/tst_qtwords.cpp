// The words Qt shows of its own, read as a person and a screen reader meet
// them: a text box's context menu, a question box's answers, the file
// dialog's labels, buttons and tooltips, with the desktop's language unset
// (LC_ALL=C.UTF-8).
#include "ui/platform/dialogs.h"
#include "ui/wording/qtwords.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A text as read: its mnemonic "(&U)", its "&" and a shortcut after a tab left out.
QString asRead(const QString& text)
{
    QString read = text.section(u'\t', 0, 0);
    read.remove(QRegularExpression(u"\\(&.\\)"_s));
    return read.remove(u'&').trimmed();
}

// The texts of `texts` that a Japanese reader would read as English: Latin
// words and no Japanese. Figures and dates are neither.
QStringList english(const QStringList& texts)
{
    static const QRegularExpression word(u"[A-Za-z]{2,}"_s);
    QStringList found;
    for (const QString& text : texts)
        if (!ui::hasJapanese(asRead(text)) && word.match(asRead(text)).hasMatch())
            found.append(text);
    return found;
}

// The question box asked on `parent`; `answer` is set when it is answered.
QMessageBox* askedBox(QWidget* parent, std::optional<bool>* answer = nullptr)
{
    ui::SystemDialogs dialogs;
    dialogs.ask(parent, u"PDF ファイルとして保存しますか？"_s, [answer](bool yes) {
        if (answer)
            *answer = yes;
    });
    return parent->findChild<QMessageBox*>();
}

} // namespace

class TestQtWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void contextMenu();
    void questionBox();
    void questionBoxWithoutQtsJapanese();
    void fileDialog();
};

void TestQtWords::initTestCase()
{
    QVERIFY2(ui::loadQtJapanese(*qApp), "Qt's Japanese (qtbase_ja.qm, qt6-translations-l10n) is not installed");
}

void TestQtWords::contextMenu()
{
    QLineEdit entry(u"61"_s);
    const std::unique_ptr<QMenu> menu(entry.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text());
    QVERIFY(texts.size() >= 7); // undo, redo, cut, copy, paste, delete, select all
    QCOMPARE(english(texts), QStringList());
}

void TestQtWords::questionBox()
{
    QWidget window;
    QMessageBox* box = askedBox(&window);
    QVERIFY(box);
    QCOMPARE(box->button(QMessageBox::Yes)->text(), u"はい(&Y)"_s);
    QCOMPARE(box->button(QMessageBox::No)->text(), u"いいえ(&N)"_s);
    // The keys answer as they did in English: Return はい, Escape いいえ, Alt+N いいえ.
    const QList<std::pair<QKeyCombination, bool>> keys{
        {Qt::Key_Return, true}, {Qt::Key_Escape, false}, {Qt::AltModifier | Qt::Key_N, false}};
    for (const auto& [key, yes] : keys) {
        std::optional<bool> answer;
        QWidget askedOn;
        QMessageBox* asked = askedBox(&askedOn, &answer);
        QVERIFY(QTest::qWaitForWindowExposed(asked));
        QTest::keyClick(asked, key.key(), key.keyboardModifiers());
        QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }));
        QCOMPARE(*answer, yes);
    }
}

// A system without Qt's Japanese: the answers are the program's own.
void TestQtWords::questionBoxWithoutQtsJapanese()
{
    const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
    for (QTranslator* translator : translators)
        QCoreApplication::removeTranslator(translator);
    QWidget window;
    QMessageBox* box = askedBox(&window);
    for (QTranslator* translator : translators)
        QCoreApplication::installTranslator(translator);
    QVERIFY(box);
    QCOMPARE(box->button(QMessageBox::Yes)->text(), u"はい(&Y)"_s);
    QCOMPARE(box->button(QMessageBox::No)->text(), u"いいえ(&N)"_s);
}

void TestQtWords::fileDialog()
{
    // A folder with a PDF file and a folder in it, as the dialog lists them.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(u"結果"_s));
    QFile pdf(folder.filePath(u"tavimora.pdf"_s));
    QVERIFY(pdf.open(QIODevice::WriteOnly) && pdf.write("%PDF-1.4\n") > 0);
    pdf.close();
    QWidget window;
    ui::SystemDialogs dialogs;
    dialogs.savePath(&window, pdf.fileName(), [](const QString&) {});
    auto* dialog = window.findChild<QFileDialog*>();
    QVERIFY(dialog);

    QStringList texts;
    for (auto label :
         {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept, QFileDialog::Reject})
        texts.append(dialog->labelText(label));
    for (const QToolButton* button : dialog->findChildren<QToolButton*>())
        texts.append(button->toolTip());
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(dialog))
            texts.append(button->text());
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts.append(label->text());
    // The file list: its columns' names, and each file's size, kind and date.
    const QTreeView* list = dialog->findChild<QTreeView*>();
    QVERIFY(list && list->model());
    const QAbstractItemModel* files = list->model();
    for (int column = 0; column < files->columnCount(); ++column)
        texts.append(files->headerData(column, Qt::Horizontal).toString());
    QVERIFY(QTest::qWaitFor([&] { return files->rowCount(list->rootIndex()) == 2; }));
    for (int row = 0; row < 2; ++row)
        for (int column = 1; column < files->columnCount(); ++column)
            texts.append(files->index(row, column, list->rootIndex()).data().toString());
    // The side bar's place for the whole file system, which Qt names.
    const QListView* sidebar = dialog->findChild<QListView*>(u"sidebar"_s);
    QVERIFY(sidebar && sidebar->model());
    for (int row = 0; row < sidebar->model()->rowCount(); ++row)
        if (const QModelIndex place = sidebar->model()->index(row, 0);
            place.data(Qt::UserRole + 1).toUrl() == QUrl(u"file:"_s))
            texts.append(place.data().toString());
    QVERIFY2(english(texts).isEmpty(), qPrintable(english(texts).join(u" | "_s)));
}

QTEST_MAIN(TestQtWords)
#include "tst_qtwords.moc"
