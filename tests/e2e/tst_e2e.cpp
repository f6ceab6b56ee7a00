// The built program as its users meet it: real windows in an X server,
// clicked and typed into with xdotool, judged on screenshots.
#include "core/geometry.h"
#include "fetch.h"
#include "images/srgb.h"
#include "ringfinder.h"
#include "testsupport.h"
#include "ui/topscreen.h"
#include "ui/manualscreen.h"
#include "ui/twips.h"
#include "xsession.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;
using e2e::Program;
using e2e::RingMeasure;

// Polls until the two agree, within a deadline that a slow build stretches.
#define WAIT_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, testing::deadline(5000))
#define WAIT_VERIFY(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, testing::deadline(5000))

namespace {

RingMeasure ringOn(const Program& p, const QRect& window)
{
    return e2e::measureRing(p.screenshot(), p.area(window, e2e::kRingField));
}

// Takes screenshots until `done` holds or the deadline has passed; the last measure.
RingMeasure waitForRing(const Program& p, const QRect& window, const std::function<bool(const RingMeasure&)>& done)
{
    RingMeasure m;
    testing::waitFor([&] {
        m = ringOn(p, window);
        return done(m);
    });
    return m;
}

// A ring other than `before`: another gap or another box.
bool another(const RingMeasure& r, const RingMeasure& before)
{
    return r.found && (r.gap != before.gap || r.box != before.box);
}

// The exact box of a ring in screen pixels.
QRectF exactBox(const Program& p, const QRect& window, double d, double h, double w, int level)
{
    const core::Box b = core::presentationBox(d, h, w, level);
    // Single precision, as the screens keep a picture's box.
    const QRectF logical = twips::toRectF(float(b.left), float(b.top), float(b.width), float(b.height), 96);
    return QRectF(window.topLeft() + logical.topLeft() * p.scale(), logical.size() * p.scale());
}

QString describe(const RingMeasure& m, const QRectF& exact)
{
    return u"found %1x%2 at %3,%4 gap %5 width %6; exact %7x%8 at %9,%10"_s.arg(m.outer.width())
        .arg(m.outer.height())
        .arg(m.centre.x())
        .arg(m.centre.y())
        .arg(m.gap)
        .arg(m.gapWidth)
        .arg(exact.width())
        .arg(exact.height())
        .arg(exact.center().x())
        .arg(exact.center().y());
}

// The ring is as large as it claims, where it belongs, with a clear gap a fifth of its size wide.
bool ringMatches(const RingMeasure& m, const QRectF& exact)
{
    const double fifth = (m.gap % 2 ? exact.height() : exact.width()) / 5;
    return m.found && std::abs(m.outer.width() - exact.width()) <= 1 && std::abs(m.outer.height() - exact.height()) <= 1
           && std::abs(m.centre.x() - exact.center().x()) <= 1 && std::abs(m.centre.y() - exact.center().y()) <= 1
           && m.contrast > 1.5 && std::abs(m.gapWidth - fifth) <= 1;
}

} // namespace

class TestE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An X server for each test: nothing a test leaves behind is found by the next.
    void init();
    void cleanup() { m_x.reset(); }
    void topScreen();
    void endsWithStatusZero_data();
    void endsWithStatusZero();
    void modeScreenCloseBoxGoesBack();
    void clicksBehindALeavingClick_data();
    void clicksBehindALeavingClick();
    void manualRingsAtEveryLevel();
    void longDistanceAndEllipse();
    void ringsExactInLight_data();
    void ringsExactInLight();
    void fullMeasurement();
    void switchingModes();
    void doubleScale();
    void printsToTheDefaultPrinter();
    void withoutPrinterSavesPdf();
    void underAWindowManager();
    void underGnome();
    void televisionAsSecondMonitor();
    void underWayland_data();
    void underWayland();

private:
    std::unique_ptr<e2e::XServer> m_x;
};

void TestE2E::init()
{
    m_x = std::make_unique<e2e::XServer>();
    QVERIFY2(m_x->ok(), "Xvfb did not start");
}

void TestE2E::topScreen()
{
    Program p(*m_x);
    QVERIFY(p.started());
    const QRect form1 = p.window(u"Form1"_s);
    QCOMPARE(form1.size(), QSize(700, 540));
    QCOMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});
    // Centred on the screen.
    QVERIFY(std::abs(form1.center().x() - 960) <= 2);
    QVERIFY(std::abs(form1.center().y() - 540) <= 30);
    // The calibration square: 233 x 233 at (376, 96), a 2-pixel border around its light-yellow fill.
    const QImage shot = p.screenshot().copy(form1);
    const QRect fill(378, 98, 229, 229);
    QVERIFY(testing::countColour(shot, 0xFFFFC0, fill) > 229 * 229 * 0.7);
    QCOMPARE(testing::countColour(shot, 0xFFFFC0, QRect(374, 94, 237, 237)), testing::countColour(shot, 0xFFFFC0, fill));
    for (QPoint edge : {QPoint(376, 200), QPoint(377, 200), QPoint(608, 200), QPoint(500, 96), QPoint(500, 328)})
        QVERIFY2(qGray(shot.pixel(edge)) < 100, qPrintable(u"%1,%2"_s.arg(edge.x()).arg(edge.y())));
    QCOMPARE(shot.pixel(379, 99) & 0xFFFFFF, 0xFFFFC0u);
    // The title, the frames and the mode buttons in their colours.
    QVERIFY(testing::countColour(shot, 0xFFC080, QRect(32, 16, 393, 41)) > 393 * 41 / 2);
    QVERIFY(testing::countColour(shot, 0xFFE0C0, QRect(32, 128, 329, 113)) > 329 * 113 / 2);
    QVERIFY(testing::countColour(shot, 0x80FFFF, QRect(432, 352, 153, 41)) > 153 * 41 / 2);
    QVERIFY(testing::countColour(shot, 0x80FF80, QRect(432, 416, 153, 41)) > 153 * 41 / 2);
}

void TestE2E::endsWithStatusZero_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("ＥＮＤ on Form1") << u"Form1"_s << false;
    QTest::newRow("close box of Form1") << u"Form1"_s << true;
    QTest::newRow("END on Form2") << u"Form2"_s << false;
    QTest::newRow("ＥＮＤ on Form4") << u"Form4"_s << false;
}

void TestE2E::endsWithStatusZero()
{
    const QString screen = FETCH(QString, screen);
    Program p(*m_x);
    QVERIFY(p.started());
    const QRect form1 = p.window(u"Form1"_s);
    if (screen == u"Form1"_s) {
        if (FETCH(bool, closeBox))
            p.closeBox(screen);
        else
            p.click(p.centreOf(form1, e2e::form1("Command3")));
    } else {
        p.click(screen == u"Form2"_s ? p.centreOf(form1, e2e::form1("Command1"))
                                     : p.centreOf(form1, e2e::form1("Command2")));
        const QRect mode = p.window(screen);
        QVERIFY(!mode.isEmpty());
        p.click(p.centreOf(mode, e2e::place(screen, u"Command3"_s)));
    }
    QCOMPARE(p.waitForExit(), 0);
}

void TestE2E::modeScreenCloseBoxGoesBack()
{
    Program p(*m_x);
    const QRect form1 = p.window(u"Form1"_s);
    p.click(p.centreOf(form1, e2e::form1("Command1")));
    QVERIFY(!p.window(u"Form2"_s).isEmpty());
    p.closeBox(u"Form2"_s);
    WAIT_COMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});
    QVERIFY(p.sync(u"Form1"_s)); // still running
    QCOMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});
    p.click(p.centreOf(form1, e2e::form1("Command3")));
    QCOMPARE(p.waitForExit(), 0);
}

void TestE2E::clicksBehindALeavingClick_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QList<QString>>("after"); // the windows open afterwards
    QTest::newRow("to mode I, then print") << u"Command1"_s << QList<QString>{u"Form1"_s, u"Form2"_s};
    QTest::newRow("back, then print") << u"Command2"_s << QList<QString>{u"Form1"_s};
    QTest::newRow("close box, then print") << QString() << QList<QString>{u"Form1"_s};
}

void TestE2E::clicksBehindALeavingClick()
{
    // A busy machine: both clicks wait in the queue while the program is held
    // up, without a printer, so that a print that got through would ask about a PDF.
    QFETCH(QString, first);
    QTemporaryDir dir;
    Program p(*m_x, 1.0, {{u"CUPS_SERVER"_s, dir.filePath(u"no-cups.sock"_s)}});
    QVERIFY(p.started());
    p.click(p.centreOf(p.window(u"Form1"_s), e2e::form1("Command2")));
    const QRect form4 = p.window(u"Form4"_s);
    QVERIFY(!form4.isEmpty());
    p.pause(true);
    if (first.isEmpty())
        p.closeBox(u"Form4"_s);
    else
        p.click(p.centreOf(form4, first == u"Command1"_s ? e2e::form4("Command1") : e2e::form4("Command2")));
    p.click(p.centreOf(form4, e2e::form4("Command10")));
    p.pause(false);
    WAIT_COMPARE(p.visibleWindows(), FETCH(QList<QString>, after));
    QVERIFY(p.sync(u"Form1"_s)); // both clicks handled
    QVERIFY2(p.windowId(u"Tavimora"_s).isEmpty(), "a print of the closed screen asked about a PDF");
    QCOMPARE(p.visibleWindows(), FETCH(QList<QString>, after));
    p.click(p.centreOf(p.window(u"Form1"_s), e2e::form1("Command3"))); // blocked while a mode screen is open
    if (p.visibleWindows().size() > 1)
        p.click(p.centreOf(p.window(u"Form2"_s), e2e::form2("Command3")));
    QCOMPARE(p.waitForExit(), 0);
}

void TestE2E::manualRingsAtEveryLevel()
{
    Program p(*m_x);
    const QRect form1 = p.window(u"Form1"_s);
    p.click(p.centreOf(form1, e2e::form1("Command1")));
    const QRect form2 = p.window(u"Form2"_s);
    QCOMPARE(form2.size(), QSize(1060, 654));
    for (int level = 1; level <= 11; ++level) {
        if (level > 1)
            p.click(p.centreOf(form2, e2e::form2("Command6"))); // "V"
        const QRectF exact = exactBox(p, form2, 300, 61, 61, level);
        const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact), qPrintable(u"level %1: "_s.arg(level) + describe(m, exact)));
        if (level == 1) {
            QVERIFY(std::abs(m.outer.width() - 171) <= 1);
            const QPointF centre = m.centre - form2.topLeft();
            QVERIFY(std::abs(centre.x() - 380) <= 1 && std::abs(centre.y() - 340) <= 1);
        }
        if (level == 11)
            QVERIFY(std::abs(m.outer.width() - 17) <= 1);
    }
}

void TestE2E::longDistanceAndEllipse()
{
    Program p(*m_x);
    const QRect form1 = p.window(u"Form1"_s);
    p.typeInto(u"Form1"_s, p.centreOf(form1, e2e::form1("Text1")), u"500"_s);
    p.typeInto(u"Form1"_s, p.centreOf(form1, e2e::form1("Text2")), u"65"_s);
    p.click(p.centreOf(form1, e2e::form1("Command1")));
    const QRect form2 = p.window(u"Form2"_s);
    QVERIFY(!form2.isEmpty());
    const QRectF exact = exactBox(p, form2, 500, 65, 61, 1);
    QVERIFY(exact.width() > exact.height() + 15);
    const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));
}

void TestE2E::ringsExactInLight_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QStringList>("settings"); // 距離, たて, よこ
    const QStringList usual{u"300"_s, u"61"_s, u"61"_s}, ellipse{u"200"_s, u"65"_s, u"58"_s};
    QTest::newRow("96 dpi") << 1.0 << usual;
    QTest::newRow("96 dpi, ellipse") << 1.0 << ellipse;
    QTest::newRow("×1.25") << 1.25 << usual;
    QTest::newRow("×1.5") << 1.5 << usual;
    QTest::newRow("×1.5, ellipse") << 1.5 << ellipse;
}

// At every level, in light as the screen gives it: the ring as dark as its
// ideal area, the whole pixels of its band that the gap crosses as light as
// the gap leaves them, and its centre on its box within a tenth of a pixel.
// The centre is read across the gap, where the ring is symmetric, from
// presentations with the gap up or down and with the gap left or right.
void TestE2E::ringsExactInLight()
{
    const double scale = FETCH(double, scale);
    const QStringList settings = FETCH(QStringList, settings);
    Program p(*m_x, scale);
    QVERIFY(p.started());
    const QRect form1 = p.window(u"Form1"_s);
    const char* boxes[] = {"Text1", "Text2", "Text3"};
    for (int i = 0; i < 3; ++i)
        p.typeInto(u"Form1"_s, p.centreOf(form1, e2e::form1(boxes[i])), settings[i]);
    p.click(p.centreOf(form1, e2e::form1("Command1")));
    const QRect form2 = p.window(u"Form2"_s);
    QVERIFY(!form2.isEmpty());
    const double d = settings[0].toDouble(), h = settings[1].toDouble(), w = settings[2].toDouble();
    RingMeasure shown;
    for (int level = 1; level <= 11; ++level) {
        if (level > 1)
            p.click(p.centreOf(form2, e2e::form2("Command6"))); // "V"
        const QRectF exact = exactBox(p, form2, d, h, w, level);
        bool across[2] = {false, false}; // centre read with a vertical gap, with a horizontal one
        for (int presentation = 0; !(across[0] && across[1]); ++presentation) {
            QVERIFY2(presentation < 12, "no gap of each orientation in twelve presentations");
            if (presentation > 0)
                p.click(p.centreOf(form2, e2e::form2("Command5"))); // "・": same size, another gap
            QImage shot;
            const RingMeasure before = shown;
            const bool presented = testing::waitFor([&] {
                shot = p.screenshot();
                shown = e2e::measureRing(shot, p.area(form2, e2e::kRingField));
                // The ring of this box, judged roughly: the exact checks follow, in light.
                const bool atBox = shown.found && std::abs(shown.outer.width() - exact.width()) <= 2
                                   && std::abs(shown.outer.height() - exact.height()) <= 2
                                   && QLineF(shown.centre, exact.center()).length() <= 2;
                return atBox && (presentation == 0 || shown.gap != before.gap);
            });
            QVERIFY2(presented, qPrintable(u"level %1: "_s.arg(level) + describe(shown, exact)));
            const e2e::LightMeasure m = e2e::measureLight(shot, exact, shown.gap);
            const QString where = u"level %1, gap %2: "_s.arg(level).arg(shown.gap);
            QVERIFY2(std::abs(m.darkness - m.area) < 0.01 * m.area,
                     qPrintable(where + u"darkness %1, area %2"_s.arg(m.darkness).arg(m.area)));
            QVERIFY2(m.gapPixels == 0 || std::abs(m.gapLight - m.gapIdeal) < 0.02 * m.gapIdeal,
                     qPrintable(where + u"gap light %1, ideal %2"_s.arg(m.gapLight).arg(m.gapIdeal)));
            const bool vertical = shown.gap % 2 == 0;
            const double off = vertical ? m.centroid.x() - exact.center().x() : m.centroid.y() - exact.center().y();
            QVERIFY2(std::abs(off) <= 0.1, qPrintable(where + u"centre %1 px off"_s.arg(off)));
            across[vertical ? 0 : 1] = true;
        }
    }
}

void TestE2E::fullMeasurement()
{
    Program p(*m_x);
    const QRect form1 = p.window(u"Form1"_s);
    p.click(p.centreOf(form1, e2e::form1("Command2")));
    const QRect form4 = p.window(u"Form4"_s);
    QCOMPARE(form4.size(), QSize(1038, 665));
    RingMeasure ring = waitForRing(p, form4, [](const RingMeasure& r) { return r.found; });
    for (int answer = 1; answer <= 22; ++answer) {
        const QRectF exact = exactBox(p, form4, 300, 61, 61, (answer + 1) / 2);
        QVERIFY2(ringMatches(ring, exact), qPrintable(u"answer %1: "_s.arg(answer) + describe(ring, exact)));
        const e2e::Place& b = e2e::answerButton(ring.gap);
        p.click(p.centreOf(form4, b));
        if (answer == 22)
            break;
        const RingMeasure before = ring;
        ring = waitForRing(p, form4, [&](const RingMeasure& r) { return another(r, before); });
    }
    // The result: the cyan logMAR label and "再測定" in place of the answer cross.
    QImage shot;
    QVERIFY(testing::waitFor([&] {
        shot = p.screenshot().copy(form4);
        return testing::countColour(shot, 0x80FFFF, QRect(808, 176, 169, 25)) > 1000;
    }));
    QVERIFY(testing::countColour(shot, 0xFFFFC0, QRect(848, 304, 97, 65)) > 3000);
    QCOMPARE(testing::countColour(shot, 0xFFFFFF, QRect(872, 264, 49, 38)), 0); // no answer button above "再測定"
    QVERIFY(e2e::measureRing(shot, QRect(0, 100, 766, 560)).found); // the last ring stays
}

void TestE2E::switchingModes()
{
    Program p(*m_x);
    const QRect form1 = p.window(u"Form1"_s);
    p.click(p.centreOf(form1, e2e::form1("Command1")));
    QString open = u"Form2"_s;
    for (int i = 0; i < 6; ++i) {
        const QRect screen = p.window(open);
        QVERIFY(!screen.isEmpty());
        WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, open}));
        // "Ⅱ 視力測定モードへ" on Form2, "Ⅰ マニュアルモードへ" on Form4.
        p.click(open == u"Form2"_s ? p.centreOf(screen, e2e::form2("Command1")) : p.centreOf(screen, e2e::form4("Command1")));
        open = open == u"Form2"_s ? u"Form4"_s : u"Form2"_s;
    }
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, open}));
}

void TestE2E::doubleScale()
{
    e2e::XServer big(QSize(2400, 1500));
    QVERIFY(big.ok());
    Program p(big, 2.0);
    QVERIFY(p.started());
    const QRect form1 = p.window(u"Form1"_s);
    QCOMPARE(form1.size(), QSize(1400, 1080));
    const QImage shot = p.screenshot().copy(form1);
    QCOMPARE(shot.pixel(760, 200) & 0xFFFFFF, 0xFFFFC0u);
    p.click(p.centreOf(form1, e2e::form1("Command1")));
    const QRect form2 = p.window(u"Form2"_s);
    QCOMPARE(form2.size(), QSize(2120, 1308));
    for (int level : {1, 2})
    {
        if (level > 1)
            p.click(p.centreOf(form2, e2e::form2("Command6")));
        const QRectF exact = exactBox(p, form2, 300, 61, 61, level);
        const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));
    }
}

// Form4 in its result state after two "？" answers, each clicked once the
// ring it answers is shown; empty if the result does not show.
QRect measureToResult(Program& p)
{
    const QRect form1 = p.window(u"Form1"_s);
    p.click(p.centreOf(form1, e2e::form1("Command2")));
    const QRect form4 = p.window(u"Form4"_s);
    RingMeasure ring = waitForRing(p, form4, [](const RingMeasure& r) { return r.found; });
    p.click(p.centreOf(form4, e2e::form4("Command8")));
    ring = waitForRing(p, form4, [&, before = ring](const RingMeasure& r) { return another(r, before); });
    p.click(p.centreOf(form4, e2e::form4("Command8")));
    // The result: the cyan logMAR label.
    const bool shown = testing::waitFor(
        [&] { return testing::countColour(p.screenshot().copy(form4), 0x80FFFF, QRect(808, 176, 169, 25)) > 1000; });
    return shown ? form4 : QRect();
}

// Waits for one complete PDF file in `folder`, its end-of-file marker
// written; its path, or empty.
QString completePdf(const QString& folder)
{
    QString found;
    testing::waitFor(
        [&] {
            const QFileInfoList files = QDir(folder).entryInfoList({u"*.pdf"_s}, QDir::Files);
            QFile pdf(files.size() == 1 ? files.first().filePath() : QString());
            if (!pdf.open(QIODevice::ReadOnly) || pdf.size() < 32 || !pdf.seek(pdf.size() - 32)
                || !pdf.read(32).contains("%%EOF"))
                return false;
            found = pdf.fileName();
            return true;
        },
        30000);
    return found;
}

QString run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(testing::deadline(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The rows of a poppler tool's table, below its line of dashes, split at spaces.
QList<QStringList> tableRows(const QString& output)
{
    QList<QStringList> rows;
    bool body = false;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        if (body)
            rows << line.split(u' ', Qt::SkipEmptyParts);
        body = body || line.startsWith(u"---"_s);
    }
    return rows;
}

constexpr int kPageDpi = 150;

// A printed PDF as Debian's PDF tools read it.
struct PrintedPage {
    int pages = 0;
    QImage image;         // the first page at kPageDpi
    QStringList fonts;    // the fonts its texts are set in
    QList<double> ppi;    // each picture's resolution, the lesser of across and down
    QString text;         // its text, as text
};

PrintedPage readPdf(const QString& path)
{
    PrintedPage page;
    const QRegularExpression count(u"Pages:\\s+(\\d+)"_s);
    page.pages = count.match(run(u"pdfinfo"_s, {path})).captured(1).toInt();
    QTemporaryDir dir;
    run(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, QString::number(kPageDpi), u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, path,
                        dir.filePath(u"page"_s)});
    const QFileInfoList png = QDir(dir.path()).entryInfoList({u"*.png"_s}, QDir::Files);
    if (!png.isEmpty())
        page.image = QImage(png.first().filePath()).convertToFormat(QImage::Format_RGB32);
    for (const QStringList& row : tableRows(run(u"pdffonts"_s, {path})))
        page.fonts << row.value(0);
    for (const QStringList& row : tableRows(run(u"pdfimages"_s, {u"-list"_s, path})))
        page.ppi << std::min(row.value(12).toDouble(), row.value(13).toDouble());
    page.text = run(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    return page;
}

// Near-cyan (the result label #80FFFF) and black pixels on a printed page.
void countPrinted(const QImage& page, int* cyan, int* black)
{
    *cyan = *black = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            *cyan += qRed(c) > 0x60 && qRed(c) < 0xA0 && qGreen(c) > 0xE8 && qBlue(c) > 0xE8;
            *black += qGray(c) < 40;
        }
}

// The box of the pink answer panel's fill (#FFC0C0), on the screen or on paper.
QRectF pinkPanel(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) > 0xF0 && std::abs(qGreen(c) - 0xC0) < 0x10 && std::abs(qBlue(c) - 0xC0) < 0x10)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The ink of `area`, in light: each pixel's share of darkness, summed.
double ink(const QImage& image, const QRect& area)
{
    double sum = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sum += 1 - images::srgbDecode(qGray(image.pixel(x, y)) / 255.0);
    return sum;
}

// The printed result page against the screen it was printed from: fonts, no
// picture under 200 pixels an inch, the result label, and the ring at the
// screen's place and size, mapped through the answer panel, within 2 %, its
// gap the same way.
void verifyPrinted(const Program& p, PrintedPage page, const QImage& screen)
{
    QCOMPARE(page.pages, 1);
    // A page across may come as a sheet upright with the page turned a
    // quarter anticlockwise, as a printer takes it: turn it back.
    if ((page.image.width() > page.image.height()) != (screen.width() > screen.height()))
        page.image = page.image.transformed(QTransform().rotate(90));
    QVERIFY2(page.fonts.filter(u"IPAPGothic"_s).size() > 0, qPrintable(u"fonts: "_s + page.fonts.join(u", "_s)));
    for (double ppi : page.ppi)
        QVERIFY2(ppi >= 200, qPrintable(u"a picture at %1 pixels an inch"_s.arg(ppi)));
    int cyan = 0, black = 0;
    countPrinted(page.image, &cyan, &black);
    QVERIFY2(cyan > 500, qPrintable(QString::number(cyan))); // the result label
    const RingMeasure shown = e2e::measureRing(screen, QRect(0, 100, 766, 560));
    QVERIFY(shown.found);
    const QRectF from = pinkPanel(screen), to = pinkPanel(page.image);
    QVERIFY2(from.width() > 100 && to.width() > 100, "no answer panel");
    const double scale = to.width() / from.width();
    const QRectF expected(to.topLeft() + (shown.outer.topLeft() - from.topLeft()) * scale, shown.outer.size() * scale);
    const RingMeasure printed = e2e::measureRing(page.image, expected.toAlignedRect().adjusted(-20, -20, 20, 20));
    QVERIFY2(printed.found, "no ring on the page");
    QCOMPARE(printed.gap, shown.gap);
    const QString off = e2e::ringOffBy(printed, expected, 0.02);
    QVERIFY2(off.isEmpty(), qPrintable(off + u" on the page"_s));
    // Bold as on the screen: the bold sentence's ink against a plain label's,
    // on paper over the same on the screen. The design faces have no bold of
    // their own; set regular on paper the sentence gives 0.70, emboldened by
    // the PDF writer 0.84 (a lighter bold than the screen's at 96 dpi).
    const auto onPage = [&](const QRect& r) {
        return QRectF(to.topLeft() + (QPointF(r.topLeft()) - from.topLeft()) * scale, QSizeF(r.size()) * scale)
            .toAlignedRect();
    };
    const QRect bold = p.area(screen.rect(), e2e::form4("Label3(0)")), plain = p.area(screen.rect(), e2e::form4("Label5"));
    const double boldness = (ink(page.image, onPage(bold)) / ink(screen, bold)) /
                            (ink(page.image, onPage(plain)) / ink(screen, plain));
    QVERIFY2(boldness > 0.77, qPrintable(u"bold on paper %1 of the screen's"_s.arg(boldness)));
}

void TestE2E::printsToTheDefaultPrinter()
{
    const QString cups = qEnvironmentVariable("TAVIMORA_CUPS_DIR");
    if (cups.isEmpty())
        QSKIP("no CUPS queue of the tests' own (./test.sh starts one)");
    const QString out = cups + u"/out"_s;
    for (const QFileInfo& old : QDir(out).entryInfoList({u"*.pdf"_s}, QDir::Files))
        QFile::remove(old.filePath());
    Program p(*m_x, 1.0, {{u"CUPS_SERVER"_s, cups + u"/cups.sock"_s}});
    const QRect form4 = measureToResult(p);
    QVERIFY2(!form4.isEmpty(), "no result to print");
    const QImage screen = p.screenshot().copy(form4);
    p.click(p.centreOf(form4, e2e::form4("Command10"))); // "ｐｒｉｎｔ"
    const QString pdf = completePdf(out);
    QVERIFY2(!pdf.isEmpty(), "no PDF arrived from the cups-pdf queue");
    verifyPrinted(p, readPdf(pdf), screen);
    QCOMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
}

void TestE2E::withoutPrinterSavesPdf()
{
    QTemporaryDir dir;
    Program p(*m_x, 1.0, {{u"CUPS_SERVER"_s, dir.filePath(u"no-cups.sock"_s)}});
    const QRect form4 = measureToResult(p);
    QVERIFY2(!form4.isEmpty(), "no result to print");
    const QImage screen = p.screenshot().copy(form4);
    p.click(p.centreOf(form4, e2e::form4("Command10")));
    const QRect question = p.window(u"Tavimora"_s);
    QVERIFY2(!question.isEmpty(), "no message about the missing printer");
    p.click(question.center()); // the message box takes the keyboard
    QVERIFY(p.waitForFocus(u"Tavimora"_s));
    p.key(u"Return"_s); // "Yes": save as PDF
    QVERIFY(!p.window(u"PDF ファイルとして保存"_s).isEmpty());
    QVERIFY(p.waitForFocus(u"PDF ファイルとして保存"_s));
    QVERIFY(p.sync(u"PDF ファイルとして保存"_s)); // drawn, its name box focused
    const QString path = dir.filePath(u"copy.pdf"_s);
    p.key(u"ctrl+a"_s);
    p.type(path);
    p.key(u"Return"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 1000, testing::deadline(10000));
    QVERIFY(!p.window(u"Tavimora"_s).isEmpty()); // "saved" is said
    QVERIFY(p.waitForFocus(u"Tavimora"_s));
    p.key(u"Return"_s);
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
    const QString pdf = completePdf(dir.path());
    QCOMPARE(pdf, path);
    const PrintedPage page = readPdf(pdf);
    verifyPrinted(p, page, screen);
    // The result sentence as text that can be searched and copied.
    const QString text = QString(page.text).remove(QRegularExpression(u"\\s"_s));
    for (const QString& words : {u"あなたの視力は"_s, u"測定距離"_s, u"ｃｍで"_s, u"logMAR"_s, u"小数視力"_s, u"です"_s})
        QVERIFY2(text.contains(words), qPrintable(words + u" is not in: "_s + page.text));
}

namespace {

// Within 2 pixels of the centre of `area`.
bool centredIn(const QRect& frame, const QRect& area)
{
    const QPointF d = QRectF(frame).center() - QRectF(area).center();
    return std::abs(d.x()) <= 2 && std::abs(d.y()) <= 2;
}

// Where a failing run keeps a picture: the temporary folder, under a name of this test process's own.
QString keptAs(const QString& name)
{
    return QDir::temp().filePath(u"tavimora-%1-%2"_s.arg(QCoreApplication::applicationPid()).arg(name));
}

QString describeRect(const QRect& r)
{
    return u"%1x%2+%3+%4"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

// Under openbox: whole frames centred, the mode screen kept above the top
// screen when the top screen is clicked, close boxes and the exit status.
void TestE2E::underAWindowManager()
{
    e2e::XServer x;
    QVERIFY(x.ok());
    QVERIFY2(x.startWindowManager(), "openbox did not start");
    const QRect screen(QPoint(), x.size());
    Program p(x);
    QVERIFY(p.started());
    WAIT_VERIFY(p.frame(u"Form1"_s) != p.window(u"Form1"_s)); // framed
    const QRect frame1 = p.frame(u"Form1"_s);
    QVERIFY2(centredIn(frame1, screen), qPrintable(describeRect(frame1)));
    QCOMPARE(p.window(u"Form1"_s).size(), QSize(700, 540));

    p.click(p.centreOf(p.window(u"Form1"_s), e2e::form1("Command1")));
    QVERIFY(!p.window(u"Form2"_s).isEmpty());
    WAIT_VERIFY(p.frame(u"Form2"_s) != p.window(u"Form2"_s));
    const QRect frame2 = p.frame(u"Form2"_s);
    QVERIFY2(centredIn(frame2, screen), qPrintable(describeRect(frame2)));
    // Kept above the top screen as a normal window, not a dialog to attach to it.
    QCOMPARE(p.property(u"Form2"_s, u"WM_TRANSIENT_FOR"_s).section(u' ', -1).toULongLong(nullptr, 16),
             p.windowId(u"Form1"_s).toULongLong());
    QVERIFY(p.property(u"Form2"_s, u"_NET_WM_WINDOW_TYPE"_s).endsWith(u"_NET_WM_WINDOW_TYPE_NORMAL"_s));
    p.closeBox(u"Form2"_s);
    WAIT_COMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});

    // The top screen moved aside so that part of it shows beside the mode screen.
    p.moveWindow(u"Form1"_s, QPoint(10, 10));
    WAIT_VERIFY(p.window(u"Form1"_s).x() < 100);
    const QRect form1 = p.window(u"Form1"_s);
    p.click(p.centreOf(form1, e2e::form1("Command1")));
    const QRect form2 = p.window(u"Form2"_s);
    QVERIFY(!form2.isEmpty());
    const QPoint visibleOfForm1 = form1.topLeft() + QPoint(20, 60);
    QVERIFY(!form2.contains(visibleOfForm1));
    p.click(visibleOfForm1); // blocked: it must not come up over the chart
    QVERIFY(p.sync(u"Form1"_s));
    const QRectF exact = exactBox(p, form2, 300, 61, 61, 1);
    const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));

    p.click(p.centreOf(form2, e2e::form2("Command1"))); // to Form4
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
    p.closeBox(u"Form4"_s);
    WAIT_COMPARE(p.visibleWindows(), QList<QString>{u"Form1"_s});
    p.closeBox(u"Form1"_s);
    QCOMPARE(p.waitForExit(), 0);
}

// Under GNOME's window manager, started just before the program, when it may
// not yet tell a window's frame before the window is shown: the whole frame
// ends up centred all the same, and the mode screen stays above the top
// screen when that is clicked. Several runs, as the race is the point.
void TestE2E::underGnome()
{
    // What a person sees is what mutter composites (the root); what the
    // program drew is read from its window. On a slow machine mutter could
    // once lose a window's first paint and show it black for good.
    for (int run = 0; run < 3; ++run) {
        e2e::XServer x;
        QVERIFY(x.ok());
        QVERIFY2(x.startWindowManager(e2e::XServer::WindowManager::Mutter), "mutter did not frame a window");
        const QRect screen(QPoint(), x.size());
        QElapsedTimer starting;
        starting.start();
        Program p(x);
        const QString where = u"run %1: "_s.arg(run);
        if (!p.started()) {
            const QImage drawn = p.drawn(u"Form1"_s);
            const QString keep = keptAs(u"gnome-run%1-"_s.arg(run));
            p.screenshot().save(keep + u"shown.png"_s);
            drawn.save(keep + u"drawn.png"_s);
            QFAIL(qPrintable(where + u"the top screen is not shown after %1 ms; the program has %2drawn it (%3*.png)"_s
                                         .arg(starting.elapsed())
                                         .arg(testing::countColour(drawn, 0xFFFFC0) > 0 ? QString() : u"not "_s)
                                         .arg(keep)));
        }
        WAIT_VERIFY(p.frame(u"Form1"_s) != p.window(u"Form1"_s)); // framed
        QVERIFY2(testing::waitFor([&] { return centredIn(p.frame(u"Form1"_s), screen); }),
                 qPrintable(where + describeRect(p.frame(u"Form1"_s))));
        // The user drags the top screen to the corner, so that part of it
        // shows beside the mode screen about to open.
        p.moveWindow(u"Form1"_s, QPoint(0, 0));
        WAIT_VERIFY(QRect(0, 0, 100, 100).contains(p.window(u"Form1"_s).topLeft()));
        const QRect form1 = p.window(u"Form1"_s);
        p.click(p.centreOf(form1, e2e::form1("Command1")));
        QVERIFY(!p.window(u"Form2"_s).isEmpty());
        QVERIFY2(testing::waitFor([&] { return centredIn(p.frame(u"Form2"_s), screen); }),
                 qPrintable(where + describeRect(p.frame(u"Form2"_s))));
        const QRect form2 = p.window(u"Form2"_s);
        // ＥＮＤ of the blocked top screen, beside the mode screen: a click on
        // it neither ends the program nor brings the top screen over the chart
        // (which covers part of Form2's "トップ画面へ" then).
        const QPoint end = p.centreOf(form1, e2e::form1("Command3"));
        QVERIFY2(!p.frame(u"Form2"_s).contains(end), qPrintable(where + describeRect(p.frame(u"Form2"_s))));
        QVERIFY(p.frame(u"Form1"_s).intersects(p.area(form2, e2e::form2("Command2"))));
        p.click(end);
        QVERIFY(p.sync(u"Form2"_s));
        QCOMPARE(p.waitForExit(100), -1);
        QCOMPARE(p.window(u"Form2"_s, 1000), form2); // still above, its colours on the screen
        const QRectF exact = exactBox(p, form2, 300, 61, 61, 1);
        const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact), qPrintable(where + describeRect(form2) + describe(m, exact)));
        p.click(p.centreOf(form2, e2e::form2("Command3"))); // END
        QCOMPARE(p.waitForExit(), 0);
    }
}

// A TV beside the monitor: the mode screens open on the monitor that holds the
// top screen, and the rings keep their exact size there.
void TestE2E::televisionAsSecondMonitor()
{
    e2e::XServer x(QSize(3200, 1080));
    QVERIFY(x.ok());
    QVERIFY2(x.startWindowManager(), "openbox did not start");
    const QRect monitor(0, 0, 1920, 1080), tv(1920, 0, 1280, 720);
    QVERIFY2(x.splitMonitors({monitor, tv}), "xrandr --setmonitor failed");
    Program p(x);
    QVERIFY(p.started());
    WAIT_VERIFY(p.frame(u"Form1"_s) != p.window(u"Form1"_s));
    QVERIFY2(monitor.contains(p.frame(u"Form1"_s)), qPrintable(describeRect(p.frame(u"Form1"_s))));

    p.moveWindow(u"Form1"_s, tv.topLeft() + QPoint(200, 80)); // the user drags it onto the TV
    WAIT_VERIFY(tv.contains(p.window(u"Form1"_s)));
    p.click(p.centreOf(p.window(u"Form1"_s), e2e::form1("Command1")));
    QVERIFY(!p.window(u"Form2"_s).isEmpty());
    WAIT_VERIFY(p.frame(u"Form2"_s) != p.window(u"Form2"_s));
    const QRect frame2 = p.frame(u"Form2"_s);
    QVERIFY2(centredIn(frame2, tv), qPrintable(describeRect(frame2)));
    const QRect form2 = p.window(u"Form2"_s);
    const QRectF exact = exactBox(p, form2, 300, 61, 61, 1);
    const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
    QVERIFY2(ringMatches(m, exact), qPrintable(describe(m, exact)));
    QVERIFY(std::abs(m.outer.width() - 171) <= 1);

    p.click(p.centreOf(form2, e2e::form2("Command1"))); // to Form4, on the TV too
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
    WAIT_VERIFY(tv.intersects(p.window(u"Form4"_s)));
    QVERIFY2(tv.contains(p.window(u"Form4"_s).topLeft()), qPrintable(describeRect(p.window(u"Form4"_s))));
    p.click(p.centreOf(p.window(u"Form4"_s), e2e::form4("Command3"))); // ＥＮＤ
    QCOMPARE(p.waitForExit(), 0);
}

// Under a Wayland compositor, where the program cannot place its windows:
// the mode screen stays above the blocked top screen when that is clicked,
// and ＥＮＤ on either screen or the top screen's close box ends the program
// with status 0, time after time; an exit that hangs (as Qt's Wayland plugin
// can at shutdown) fails. How long the slowest exit took is reported: on a
// quiet machine well under 2 s, but a test on a busy one cannot hold to that.
void TestE2E::underWayland_data()
{
    QTest::addColumn<int>("compositor");
    QTest::addColumn<int>("runs");
    QTest::newRow("weston") << int(e2e::Compositor::Kind::Weston) << 20;
    QTest::newRow("GNOME's mutter") << int(e2e::Compositor::Kind::Mutter) << 8;
}

void TestE2E::underWayland()
{
    const int runs = FETCH(int, runs);
    e2e::XServer x;
    QVERIFY(x.ok());
    e2e::Compositor compositor(x, e2e::Compositor::Kind(FETCH(int, compositor)));
    QVERIFY2(compositor.ok(), "the compositor did not start");
    const QHash<QString, QString> wayland{{u"QT_QPA_PLATFORM"_s, u"wayland"_s},
                                          {u"WAYLAND_DISPLAY"_s, compositor.socket()}};
    int topScreenClicks = 0, secondClicks = 0;
    qint64 slowestExit = 0;
    for (int run = 0; run < runs; ++run) {
        Program p(x, 1.0, wayland);
        QVERIFY(p.started());
        const QRect form1 = p.area(QRect(p.origin(u"Form1"_s, u"Shape1"_s, 0xFFFFC0, 10000), QSize()),
                                   {0, 0, ui::TopScreen::kWidth, ui::TopScreen::kHeight});
        QVERIFY2(!form1.topLeft().isNull(), "Form1 not found");
        // Under load mutter can take a click on a window it has only just
        // shown as a click on nothing: while the mode screen has not come,
        // the top screen still where it was and taking clicks, click again.
        QRect form2;
        for (int attempt = 0; attempt < 3 && form2.isEmpty(); ++attempt) {
            if (attempt > 0) {
                QCOMPARE(p.origin(u"Form1"_s, u"Shape1"_s, 0xFFFFC0), form1.topLeft());
                ++secondClicks;
            }
            p.click(p.centreOf(form1, e2e::form1("Command1")));
            const QPoint found = p.origin(u"Form2"_s, u"Label7"_s, 0xC0FFFF);
            if (!found.isNull())
                form2 = p.area(QRect(found, QSize()), {0, 0, ui::ManualScreen::kWidth, ui::ManualScreen::kHeight});
        }
        if (form2.isEmpty())
            p.screenshot().save(keptAs(u"wayland-%1-run%2-form2.png"_s.arg(QString::fromUtf8(QTest::currentDataTag())).arg(run)));
        QVERIFY2(!form2.isEmpty(), qPrintable(u"Form2 not found; Form1 at %1"_s.arg(describeRect(form1))));

        // A click on a part of the top screen that shows beside the mode screen.
        const QRect covered = form2.adjusted(-8, -40, 8, 8);
        for (const QPoint& corner : {form1.topLeft() + QPoint(20, 20), form1.topRight() + QPoint(-20, 20),
                                     form1.bottomLeft() + QPoint(20, -20), form1.bottomRight() + QPoint(-20, -20)}) {
            if (!covered.contains(corner) && QRect(QPoint(), x.size()).contains(corner)) {
                p.click(corner);
                ++topScreenClicks;
                break;
            }
        }
        // "・" shows a ring of the same size with another gap: once it has,
        // the click before it has been handled too, and it reached Form2 only
        // if Form2 was still on top.
        const QRectF exact = exactBox(p, form2, 300, 61, 61, 1);
        const RingMeasure first = waitForRing(p, form2, [&](const RingMeasure& r) { return ringMatches(r, exact); });
        QVERIFY2(ringMatches(first, exact), qPrintable(describe(first, exact)));
        p.click(p.centreOf(form2, e2e::form2("Command5")));
        const RingMeasure m = waitForRing(p, form2, [&](const RingMeasure& r) { return r.gap != first.gap && ringMatches(r, exact); });
        QVERIFY2(ringMatches(m, exact) && m.gap != first.gap, qPrintable(describe(m, exact)));
        QCOMPARE(p.origin(u"Form2"_s, u"Label7"_s, 0xC0FFFF), form2.topLeft()); // still wholly on top

        const char* ending = run % 2 == 0 ? "END on Form2" : run % 4 == 1 ? "ＥＮＤ on Form1" : "Form1's close box";
        if (run % 2 == 0) {
            p.click(p.centreOf(form2, e2e::form2("Command3"))); // END
        } else {
            p.click(p.centreOf(form2, e2e::form2("Command2"))); // トップ画面へ
            // Form1 takes clicks once Form2 has gone from the screen.
            QVERIFY(testing::waitFor(
                [&] { return testing::countColour(p.screenshot(), 0xC0FFFF, p.area(form2, e2e::form2("Label7"))) == 0; }));
            if (run % 4 == 1)
                p.click(p.centreOf(form1, e2e::form1("Command3"))); // ＥＮＤ
            else
                p.click(form1.topRight() + QPoint(-13, -16)); // the close box in the title bar Qt draws
        }
        QElapsedTimer exiting;
        exiting.start();
        const int status = p.waitForExit(10000);
        slowestExit = std::max(slowestExit, exiting.elapsed());
        if (status != 0)
            p.screenshot().save(keptAs(u"wayland-%1-run%2.png"_s.arg(QString::fromUtf8(QTest::currentDataTag())).arg(run)));
        QVERIFY2(status == 0, qPrintable(u"run %1, %2: status %3"_s.arg(run).arg(QString::fromUtf8(ending)).arg(status)));
    }
    // The compositor places windows where it likes; most runs leave part of the top screen to click.
    qInfo("the blocked top screen was clicked in %d runs of %d; the slowest exit took %lld ms; %d second clicks to "
          "open the mode screen",
          topScreenClicks, runs, slowestExit, secondClicks);
    QVERIFY(topScreenClicks >= runs / 2);
}

QTEST_GUILESS_MAIN(TestE2E)
#include "tst_e2e.moc"
