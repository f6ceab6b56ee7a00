/*
 * Runs poppler's command-line tools on a PDF, parses what they print into plain values, and
 * measures page images pixel by pixel. completePdf waits for a finished file, readPdf takes such a
 * path and fills a PrintedPage, and the pixel functions work on any image they are given.
 */
#include "printedpage.h"

#include "images/srgb.h"
#include "testapp.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

using namespace Qt::StringLiterals;

namespace e2e {
namespace {

// The exit status is not looked at: a tool that cannot start yields an empty string, which readPdf
// turns into 0 pages or empty lists.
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
        // Set only after the row test, so the line of dashes and the headings above it stay out of
        // the rows.
        body = body || line.startsWith(u"---"_s);
    }
    return rows;
}

} // namespace

PrintedPage readPdf(const QString& path)
{
    PrintedPage page;
    const QRegularExpression count(u"Pages:\\s+(\\d+)"_s);
    page.pages = count.match(run(u"pdfinfo"_s, {path})).captured(1).toInt();
    QTemporaryDir dir;
    run(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, QString::number(kPageDpi), u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, path,
                        dir.filePath(u"page"_s)});
    // pdftoppm appends the page number to the prefix, so the file is found by its ending.
    const QFileInfoList png = QDir(dir.path()).entryInfoList({u"*.png"_s}, QDir::Files);
    if (!png.isEmpty())
        page.image = QImage(png.first().filePath()).convertToFormat(QImage::Format_RGB32);
    for (const QStringList& row : tableRows(run(u"pdffonts"_s, {path})))
        page.fonts << row.value(0);
    // Counting from 0, columns 12 and 13 of this list are x-ppi and y-ppi; a row too short gives
    // 0.
    for (const QStringList& row : tableRows(run(u"pdfimages"_s, {u"-list"_s, path})))
        page.ppi << std::min(row.value(12).toDouble(), row.value(13).toDouble());
    page.text = run(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    return page;
}

QString completePdf(const QString& folder)
{
    QString found;
    testing::waitFor(
        [&] {
            const QFileInfoList files = QDir(folder).entryInfoList({u"*.pdf"_s}, QDir::Files);
            // With no PDF or several the name is empty, opening fails and the wait goes on.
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

void countPrinted(const QImage& page, int* cyan, int* black)
{
    *cyan = *black = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // Red from 0x61 to 0x9F passes as cyan, 31 levels either side of 0x80.
            const QRgb c = page.pixel(x, y);
            *cyan += qRed(c) > 0x60 && qRed(c) < 0xA0 && qGreen(c) > 0xE8 && qBlue(c) > 0xE8;
            *black += qGray(c) < 40;
        }
}

QRectF pinkPanel(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) > 0xF0 && std::abs(qGreen(c) - 0xC0) < 0x10 && std::abs(qBlue(c) - 0xC0) < 0x10)
                box |= QRect(x, y, 1, 1);
        }
    // Null if no pixel matched; a single stray match stretches the box.
    return box;
}

double ink(const QImage& image, const QRect& area)
{
    double sum = 0;
    // Pixels outside the image add nothing; without overlap the sum stays 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sum += 1 - images::srgbDecode(qGray(image.pixel(x, y)) / 255.0);
    return sum;
}

} // namespace e2e
