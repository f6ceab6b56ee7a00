/*
 * Checks that a faulty control table aborts the program with a message naming the culprit. Since
 * the abort would take the test down too, the executable starts itself again for each data row,
 * running tableFault alone, with the fault's name passed in an environment variable. The parent
 * then judges the child by how it exited and what it printed.
 */
#include "fetch.h"
#include "testapp.h"
#include "ui/form/controltable.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QWidget>
#include <QtTest>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The faulty tables, each run in a process of its own by TAVIMORA_TABLE_FAULT.
void makeFault(const QString& fault)
{
    // A name that matches no branch falls through and returns, which tableFault() reports as a
    // failure.
    QWidget form;
    if (fault == u"frame") {
        const std::array table{
            ui::ControlRow{"Label1", ui::Kind::Label, "", 0, 0, 100, 100, {}, {}, "", true, "Frame9"}};
        ui::build(&form, table);
    } else if (fault == u"kind") {
        // Label1 is in the table, but as a Label: asking for it as a QPushButton is the fault.
        const std::array table{ui::ControlRow{"Label1", ui::Kind::Label, "", 0, 0, 100, 100}};
        ui::control<QPushButton>(ui::build(&form, table), "Label1");
    } else if (fault == u"missing") {
        const std::array table{ui::ControlRow{"Label1", ui::Kind::Label, "", 0, 0, 100, 100}};
        ui::control<QLabel>(ui::build(&form, table), "Label2");
    } else if (fault == u"tab") {
        const std::array table{ui::ControlRow{"Text1", ui::Kind::TextBox, "", 0, 0, 100, 100}};
        ui::tabOrder(ui::build(&form, table), {"Text1", "Text2"});
    }
}

} // namespace

class TestControlTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void tableFault();
    void mismatchStopsTheProgram_data();
    void mismatchStopsTheProgram();
};

// Run in the child process only.
void TestControlTable::tableFault()
{
    const QString fault = qEnvironmentVariable("TAVIMORA_TABLE_FAULT");
    // An ordinary run calls this slot as well, without the variable, and must skip it.
    if (fault.isEmpty())
        QSKIP("the child process of mismatchStopsTheProgram");
    makeFault(fault);
    // Reached only if makeFault() returned. The child then exits normally, and the parent's
    // CrashExit check fails.
    QFAIL("the table's fault did not stop the program");
}

// A table that does not match its screen stops the program at once, in
// every build, naming the control: no screen opens with a control missing.
void TestControlTable::mismatchStopsTheProgram_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("a frame the table lacks") << u"frame"_s << u"control table: no frame named Frame9"_s;
    QTest::newRow("a control of another kind") << u"kind"_s << u"control table: no control of that kind named Label1"_s;
    QTest::newRow("a control the table lacks")
        << u"missing"_s << u"control table: no control of that kind named Label2"_s;
    QTest::newRow("a tab stop the table lacks")
        << u"tab"_s << u"control table: no control in the tab order named Text2"_s;
}

void TestControlTable::mismatchStopsTheProgram()
{
    QProcess child;
    // The child gets exactly the environment set here, so it starts from a copy of the parent's to
    // keep library paths and platform settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TAVIMORA_TABLE_FAULT"_s, FETCH(QString, fault));
    environment.insert(u"ASAN_OPTIONS"_s, u"handle_abort=0"_s); // the abort is expected: no report
    environment.insert(u"QTEST_DISABLE_STACK_DUMP"_s, u"1"_s);  // nor a debugger's stack trace
    child.setProcessEnvironment(environment);
    // Naming the slot keeps the child from running mismatchStopsTheProgram() itself and starting
    // children in turn.
    child.start(QCoreApplication::applicationFilePath(), {u"tableFault"_s});
    QVERIFY(child.waitForFinished(testing::deadline(30000)));
    // Both channels are joined, so the message is found whichever one it was written to.
    const QString errors = QString::fromUtf8(child.readAllStandardError() + child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(errors.contains(FETCH(QString, message)), qPrintable(errors));
}

QTEST_MAIN(TestControlTable)
#include "tst_controltable.moc"
