#pragma once
// Pixels and pages: colours counted in an image, and a recorded page drawn
// as a printer would draw it or taken apart into what it draws.
#include <QImage>
#include <QPicture>
#include <QStringList>

namespace testing {

// Counts pixels of exactly this colour, in `area` if one is given.
int countColour(const QImage& image, QRgb colour, const QRect& area = {});

// A recorded page drawn on white at `scale` device pixels to its logical pixel, as a printer would.
QImage replayed(const QPicture& page, qreal scale = 1);

// What a recorded page draws, as a device that keeps drawing commands sees it.
struct PageContents {
    int images = 0;    // pictures of pixels, of any kind
    int shapes = 0;    // rectangles, paths, polygons, lines
    QStringList texts; // each run of text, as text
};
PageContents contentsOf(const QPicture& page);

} // namespace testing
