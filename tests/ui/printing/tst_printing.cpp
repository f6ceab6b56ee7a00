/*
 * Prints windows through a test harness and checks the recorded page, the PDF files and the
 * dialogs. A page goes from the widget into a QPicture, then to the sink, which counts pages and
 * keeps the last, or into a PDF file when no printer is there or the page could not be written.
 * The sink and the dialogs' answers are set before the action that uses them; what was asked, told
 * and suggested is read from the harness afterwards. Outcomes that arrive after the click are
 * checked for their wording and for the window they are told over.
 */
#include "checks.h"
#include "fetch.h"
#include "harness.h"
#include "pictures.h"
#include "ringfinder.h"
#include "ui/printing/pagerecording.h"
#include "ui/printing/printservice.h"
#include "ui/rings/ringpicture.h"
#include "ui/screens/measurementscreen.h"
#include "ui/screens/topscreen.h"
#include "ui/wording/sentences.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;
using testing::answer;
using testing::child;
using testing::click;
using testing::openMeasurement;
using testing::resultShown;
using testing::text;

namespace {

// The ring a page shows, drawn at `scale`, against the box and gap of the
// ring on the screen: the same place and size within 2 %.
[[nodiscard]] bool printedRingAsShown(const QPicture& page, qreal scale, const QRectF& exact, core::Gap gap)
{
    const QImage image = testing::replayed(page, scale);
    // One logical pixel of the window becomes `scale` image pixels, so the expected box is scaled
    // alike: at 4, a box at (100, 50) of size 60 is looked for at (400, 200) with size 240.
    const QRectF box(exact.topLeft() * scale, exact.size() * scale);
    // The area searched is rounded outwards and 8 pixels wider on each side, so that a ring
    // slightly out of place or too large is not cut at the box.
    const ringfinder::RingMeasure ring = ringfinder::measureRing(image, box.toAlignedRect().adjusted(-8, -8, 8, 8));
    CHECK(ring.found);
    CHECK_COMPARE(ring.gap, gap);
    const QString off = ringfinder::ringOffBy(ring, box, 0.02);
    CHECK2(off.isEmpty(), qPrintable(off));
    return true;
}

// The exact box of the ring on the screen, in logical pixels.
QRectF shownRing(const ui::MeasurementScreen* form)
{
    // Of the form's ring pictures the first that is shown counts. A ratio of 1 asks for the box in
    // logical pixels, the units of a recorded page.
    for (const ui::RingPicture* picture : form->findChildren<ui::RingPicture*>())
        if (picture->isShown())
            return picture->key(1).exact;
    return {};
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void printsTheWindow();
    void withoutPrinterOffersPdf_data();
    void withoutPrinterOffersPdf();
    void failedSaveToldAndAskedAgain();
    void unwrittenPageNeverSent();
    void printsTheResult();
    void pageIsTheClicks();
    void printDroppedWhenItsScreenCloses();
    void outcomeWording_data();
    void outcomeWording();
    void outcomeToldLater_data();
    void outcomeToldLater();
};

void TestPrinting::printsTheWindow()
{
    testing::Harness h;
    QTemporaryDir dir;
    h.sink.path = dir.filePath(u"page.pdf"_s);
    h.app.start();
    QVERIFY(QTest::qWaitForWindowExposed(h.app.top()));
    ui::PrintService service(h.sink, h.dialogs);
    // The flag is read straight after the call, with no event loop in between, so the callback has
    // to run before printWindow returns.
    bool printed = false;
    service.printWindow(h.app.top(), [&](bool done) { printed = done; });
    QVERIFY(printed);
    QCOMPARE(h.sink.pages, 1);
    QCOMPARE(h.sink.lastPage.boundingRect(), QRect(0, 0, 700, 540));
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
    // `accept` is both the answer given and the result expected: yes saves a file and tells so
    // once, no leaves no file and tells nothing.
    QFETCH(bool, accept);
    testing::Harness h;
    QTemporaryDir dir;
    h.sink.present = false;
    h.dialogs.answer = accept;
    h.dialogs.path = dir.filePath(u"copy.pdf"_s);
    h.app.start();
    ui::PrintService service(h.sink, h.dialogs);
    // The optional tells a callback that never ran (empty) from one that reported false.
    std::optional<bool> printed;
    service.printWindow(h.app.top(), [&](bool done) { printed = done; });
    QCOMPARE(printed, std::optional<bool>(accept));
    QCOMPARE(h.dialogs.asked.size(), 1);
    QVERIFY(h.dialogs.asked[0].startsWith(u"プリンタが見つかりません"_s));
    QCOMPARE(QFile::exists(h.dialogs.path), accept);
    QCOMPARE(h.dialogs.told.size(), accept ? 1 : 0);
    if (accept)
        QVERIFY(QFileInfo(h.dialogs.path).size() > 1000);
}

void TestPrinting::failedSaveToldAndAskedAgain()
{
    testing::Harness h;
    QTemporaryDir dir;
    h.sink.present = false;
    const QString nowhere = dir.filePath(u"not there/result.pdf"_s);
    const QString kept = dir.filePath(u"検査結果 2027.pdf"_s);
    // Taken in order: the first path lies in a folder that does not exist, so that save fails; the
    // second can be written.
    h.dialogs.paths = {nowhere, kept};
    h.app.start();
    ui::PrintService service(h.sink, h.dialogs);
    std::optional<bool> saved;
    // The name carries the time to the minute, and a minute may turn during the call. The name for
    // the time before or after is accepted: begun at 10:59:59, the file may be called 10-59 or
    // 11-00.
    const QDateTime before = QDateTime::currentDateTime();
    service.printWindow(h.app.top(), [&](bool done) { saved = done; });
    QCOMPARE(saved, std::optional<bool>(true));
    // First the home folder and a name of the date and time; after the
    // failure, the same path again, for the user to choose another.
    QCOMPARE(h.dialogs.suggested.size(), 2);
    const QString first = h.dialogs.suggested[0];
    QCOMPARE(QFileInfo(first).absolutePath(), QDir::homePath());
    QVERIFY2(QFileInfo(first).fileName() == ui::PrintService::pdfName(before)
                 || QFileInfo(first).fileName() == ui::PrintService::pdfName(QDateTime::currentDateTime()),
             qPrintable(first));
    // Comparing with pdfName alone would pass whatever format pdfName gave; the pattern fixes the
    // format, which 視力測定 2027-01-03 05-12.pdf fits.
    QVERIFY(QFileInfo(first).fileName().contains(
        QRegularExpression(u"^視力測定 \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d\\.pdf$"_s)));
    QCOMPARE(h.dialogs.suggested[1], nowhere);
    // Told why, asked whether to save elsewhere, never told it was saved there.
    QCOMPARE(h.dialogs.asked.size(), 2);
    QVERIFY(h.dialogs.asked[1].contains(u"保存先のフォルダがありません"_s));
    QVERIFY(h.dialogs.asked[1].contains(u"別の場所"_s));
    QCOMPARE(h.dialogs.told, QStringList{ui::sentences::pdfSaved(kept)});
    QVERIFY(QFileInfo(kept).size() > 1000);
    // The next save proposes the folder last saved in.
    service.printWindow(h.app.top(), {});
    QCOMPARE(QFileInfo(h.dialogs.suggested.value(2)).absolutePath(), dir.path());
}

void TestPrinting::unwrittenPageNeverSent()
{
    testing::Harness h;
    QTemporaryDir dir;
    h.sink.path = dir.filePath(u"not there/page.pdf"_s); // the printer's file cannot be written
    // `present` is left alone here, so the one question comes from the failed write. Declining it
    // ends the matter: the callback reports false and nothing is told.
    h.dialogs.answer = false;
    h.app.start();
    ui::PrintService service(h.sink, h.dialogs);
    std::optional<bool> printed;
    service.printWindow(h.app.top(), [&](bool done) { printed = done; });
    QCOMPARE(printed, std::optional<bool>(false));
    QCOMPARE(h.dialogs.asked.size(), 1);
    QVERIFY(h.dialogs.asked[0].contains(u"送っていません"_s));
    QVERIFY(h.dialogs.asked[0].contains(u"PDF ファイルとして保存しますか"_s));
    QVERIFY(h.dialogs.told.isEmpty());
}

void TestPrinting::printsTheResult()
{
    testing::Harness h;
    QTemporaryDir dir;
    h.sink.path = dir.filePath(u"result.pdf"_s);
    ui::MeasurementScreen* form = openMeasurement(h);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(answer(h, form, false));
    QVERIFY(answer(h, form, false));
    click(form, ui::MeasurementNames::kPrint);
    QCOMPARE(h.sink.pages, 1);
    const QPicture page = h.sink.lastPage;
    QCOMPARE(page.boundingRect(), form->rect());
    // Shapes and text, at any resolution: no picture of pixels, not even the
    // buttons' faces or the answer pictures.
    const testing::PageContents contents = testing::contentsOf(page);
    QCOMPARE(contents.images, 0);
    // Joined with nothing between, so a caption drawn in several pieces can still be found as one
    // string.
    const QString texts = contents.texts.join(QString());
    for (const char* name :
         {ui::MeasurementNames::kResultWords0, ui::MeasurementNames::kResultWords1, ui::MeasurementNames::kLogMarResult,
          ui::MeasurementNames::kDecimalResult, ui::MeasurementNames::kPrint})
        QVERIFY2(texts.contains(text(form, name)), name);
    constexpr qreal kScale = 4; // 384 dots an inch
    // Areas grow with the square of the scale: 500 logical pixels are 8000 in the image at scale
    // 4.
    QVERIFY(testing::countColour(testing::replayed(page, kScale), 0x80FFFF)
            > 500 * kScale * kScale); // the result label
    QVERIFY(printedRingAsShown(page, kScale, shownRing(form), testing::shownGap(form->stage())));
    QVERIFY(QFileInfo(h.sink.path).size() > 1000);
    QVERIFY(resultShown(form)); // the screen does not change
}

void TestPrinting::pageIsTheClicks()
{
    testing::Harness h;
    ui::MeasurementScreen* form = openMeasurement(h);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Box and gap are read before any answer, since the next ring replaces both; the page is
    // recorded directly, without the service or the sink.
    const QRectF ring = shownRing(form);
    const core::Gap direction = testing::shownGap(form->stage());
    const QPicture page = ui::recordPage(form);
    // The screen goes on: another ring, then the result.
    QVERIFY(answer(h, form, false));
    QVERIFY(answer(h, form, false));
    QVERIFY(resultShown(form));
    QVERIFY(printedRingAsShown(page, 2, ring, direction));
    const QRect label = child(form, ui::MeasurementNames::kLogMarResult)->geometry();
    QCOMPARE(testing::countColour(testing::replayed(page), 0x80FFFF, label), 0); // no result yet
    QVERIFY(!testing::contentsOf(page).texts.join(QString()).contains(text(form, ui::MeasurementNames::kResultWords0)));
}

void TestPrinting::printDroppedWhenItsScreenCloses()
{
    testing::Harness h;
    h.sink.present = false;
    // With no printer the click raises the PDF question, and `hold` leaves its answer to be given
    // by hand through `pending`, so that the screen can close between the two.
    h.dialogs.hold = true; // the question stays open
    ui::MeasurementScreen* form = openMeasurement(h);
    click(form, ui::MeasurementNames::kPrint);
    QCOMPARE(h.dialogs.asked.size(), 1);
    click(form, ui::ModeNames::kToOtherMode);
    // Both waits come before the answer: while the measurement screen still exists, a yes would
    // test the ordinary save, not the dropped one.
    QTRY_VERIFY(h.app.manualScreen());
    QTRY_VERIFY(!h.app.measurementScreen());
    h.dialogs.pending(true); // "yes", after the screen has gone
    QCOMPARE(h.dialogs.pathsAsked, 0);
    QVERIFY(h.dialogs.told.isEmpty());
    QCOMPARE(h.sink.pages, 0);
}

void TestPrinting::outcomeWording_data()
{
    // The outcome travels as an int and is cast back in the test. An empty expected sentence means
    // that nothing is to be said.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("said");
    QTest::newRow("printed") << int(core::PrintOutcome::Printed) << QString() << QString();
    QTest::newRow("refused") << int(core::PrintOutcome::Refused) << QString()
                             << u"プリンタ「事務室」は、いま印刷を受け付けていないため、印刷されませんでした。"_s;
    // The same outcome as the row before: a reason, when there is one, follows the sentence in
    // brackets, and without one there are no empty brackets.
    QTest::newRow("refused, with CUPS's reason")
        << int(core::PrintOutcome::Refused) << u"点検中"_s
        << u"プリンタ「事務室」は、いま印刷を受け付けていないため、印刷されませんでした。（プリンタからの知らせ：点検中）"_s;
    // For this outcome and the next a reason is handed in but does not appear in the sentence.
    QTest::newRow("paused")
        << int(core::PrintOutcome::Paused) << u"Paused"_s
        << u"プリンタ「事務室」は一時停止しています。このページは、プリンタが再開されるまで印刷を待っています。"_s;
    QTest::newRow("unreachable")
        << int(core::PrintOutcome::Unreachable) << u"The printer is not responding."_s
        << u"プリンタ「事務室」に接続できないため、このページの印刷は保留されています。プリンタの電源とケーブルを確かめて下さい。"_s;
    QTest::newRow("cancelled or aborted")
        << int(core::PrintOutcome::NotPrinted) << QString()
        << u"プリンタ「事務室」で、このページは印刷されませんでした（印刷が取り消されたか、中止されました）。"_s;
    QTest::newRow("stopped in an error, with the spooler's words")
        << int(core::PrintOutcome::Stopped) << u"用紙がありません"_s
        << u"プリンタ「事務室」は、用紙切れや紙詰まりなどのエラーで止まっています。このページは、プリンタが直るまで印刷を待っています。（プリンタからの知らせ：用紙がありません）"_s;
    QTest::newRow("let go unconfirmed")
        << int(core::PrintOutcome::Unconfirmed) << QString()
        << u"プリンタ「事務室」に送ったこのページが印刷されたかどうかは、印刷スプーラーから知らされませんでした。ページが出てきたかを確かめて下さい。"_s;
}

void TestPrinting::outcomeWording()
{
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QFETCH(QString, said);
    QCOMPARE(ui::sentences::printOutcome(core::PrintOutcome(outcome), u"事務室"_s, reason), said);
}

void TestPrinting::outcomeToldLater_data()
{
    QTest::addColumn<bool>("screenClosed");
    QTest::newRow("over the screen printed from") << false;
    QTest::newRow("its screen closed: over the top screen") << true;
}

// The print system says later that the page did not come out: the person is
// told over a window that is open, offered the page as a PDF, and the result stays.
void TestPrinting::outcomeToldLater()
{
    QFETCH(bool, screenClosed);
    testing::Harness h;
    QTemporaryDir dir;
    h.sink.path = dir.filePath(u"result.pdf"_s);
    // Two files, so that the size checked near the end is that of the copy saved from the
    // question, not that of the file the sink wrote.
    h.dialogs.path = dir.filePath(u"copy.pdf"_s);
    ui::MeasurementScreen* form = openMeasurement(h);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(answer(h, form, false));
    QVERIFY(answer(h, form, false));
    click(form, ui::MeasurementNames::kPrint);
    QCOMPARE(h.sink.pages, 1);
    QVERIFY(h.dialogs.asked.isEmpty()); // nothing said while CUPS has not answered
    QWidget* expected = form;
    if (screenClosed) {
        form->close();
        // Closing and activation are completed later. Without the waits the outcome could arrive
        // while the form still exists or before the top window is active.
        QTRY_VERIFY(!h.app.measurementScreen());
        h.app.top()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), h.app.top());
        expected = h.app.top();
    }
    h.sink.later(core::PrintOutcome::Paused, QString());
    QCOMPARE(h.dialogs.asked.size(), 1);
    // The outcome's sentence comes first, then a blank line and the offer of a PDF; the sink's
    // printer goes by the name pdf.
    QCOMPARE(h.dialogs.asked[0],
             u"プリンタ「pdf」は一時停止しています。このページは、プリンタが再開されるまで印刷を待っています。"
             u"\n\n画面のハードコピーを PDF ファイルとして保存しますか？"_s);
    QCOMPARE(h.dialogs.askedOver[0], expected);
    QVERIFY(QFileInfo(h.dialogs.path).size() > 1000); // "yes": the page of the click saved
    if (!screenClosed)
        QVERIFY(resultShown(form));
    h.sink.later(core::PrintOutcome::Printed, QString()); // a page printed: nothing said
    QCOMPARE(h.dialogs.asked.size(), 1);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
