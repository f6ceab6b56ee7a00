/*
 * Prints the top window through the print service, with a test sink and test dialogs in place of a
 * printer and a user. With a printer present, one page must reach the sink and a PDF must be
 * written. Without one, the dialogs are asked once, and their answer decides whether a PDF copy is
 * saved.
 */
#include "ui/topscreen.h"
#include "ui/printing.h"
#include "fetch.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;

class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void printsTheWindow();
    void withoutPrinterOffersPdf_data();
    void withoutPrinterOffersPdf();
};

void TestPrinting::printsTheWindow()
{
    testing::Harness h;
    QTemporaryDir dir;
    h.sink.path = dir.filePath(u"page.pdf"_s);
    h.app.start();
    QVERIFY(QTest::qWaitForWindowExposed(h.app.top()));
    ui::PrintService service(h.sink, h.dialogs);
    bool printed = false;
    service.printWindow(h.app.top(), [&](bool done) { printed = done; });
    // Nothing waits between the call and this check, so the callback must have run before
    // printWindow returns.
    QVERIFY(printed);
    QCOMPARE(h.sink.pages, 1);
    QCOMPARE(h.sink.lastPage.boundingRect(), QRect(0, 0, 700, 540));
    // More than 40,000 pixels of this colour must be on the page, so a blank page of the right
    // size does not pass.
    QVERIFY(testing::countColour(testing::replayed(h.sink.lastPage), 0xFFFFC0) > 200 * 200);
    QFile pdf(h.sink.path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(h.dialogs.told.isEmpty());
    QVERIFY(h.app.top()->isVisible()); // the window does not change
}

void TestPrinting::withoutPrinterOffersPdf_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("saved as PDF") << true;
    QTest::newRow("declined") << false;
}

void TestPrinting::withoutPrinterOffersPdf()
{
    QFETCH(bool, accept);
    testing::Harness h;
    QTemporaryDir dir;
    h.sink.present = false;
    h.dialogs.answer = accept;
    h.dialogs.path = dir.filePath(u"copy.pdf"_s);
    h.app.start();
    ui::PrintService service(h.sink, h.dialogs);
    // Left empty until the callback runs: in the declined row, a callback that never came differs
    // from one that reported false.
    std::optional<bool> printed;
    service.printWindow(h.app.top(), [&](bool done) { printed = done; });
    QCOMPARE(printed, std::optional<bool>(accept));
    QCOMPARE(h.dialogs.asked.size(), 1);
    QVERIFY(h.dialogs.asked[0].startsWith(u"プリンタが見つかりません"_s));
    QCOMPARE(QFile::exists(h.dialogs.path), accept);
    // A saved copy is followed by one message, a declined offer by none.
    QCOMPARE(h.dialogs.told.size(), accept ? 1 : 0);
    if (accept)
        QVERIFY(QFileInfo(h.dialogs.path).size() > 1000);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
