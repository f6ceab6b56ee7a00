#pragma once
// A printed PDF as Debian's PDF tools (poppler-utils) read it.
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace e2e {

constexpr int kPageDpi = 150;

struct PrintedPage {
    int pages = 0;
    QImage image;      // the first page at kPageDpi
    QStringList fonts; // the fonts its texts are set in
    QList<double> ppi; // each picture's resolution, the lesser of across and down
    QString text;      // its text, as text
};

PrintedPage readPdf(const QString& path);
// Waits for one complete PDF file in `folder`, its end-of-file marker
// written; its path, or empty.
QString completePdf(const QString& folder);

// Near-cyan (the result label #80FFFF) and black pixels on a printed page.
void countPrinted(const QImage& page, int* cyan, int* black);
// The box of the pink answer panel's fill (#FFC0C0), on the screen or on paper.
QRectF pinkPanel(const QImage& image);
// The ink of `area`, in light: each pixel's share of darkness, summed.
double ink(const QImage& image, const QRect& area);

} // namespace e2e
