#pragma once
// Finds a Landolt ring in a screenshot or a grabbed screen and measures it: its box (pixels at
// least half dark), the side of its gap, and the width of the gap as the
// light that passes through it.
#include <QImage>
#include <QRectF>

namespace e2e {

struct RingMeasure {
    bool found = false;
    QRect box;             // pixels at least half dark
    QRectF outer;          // the ring's outer box: `box` with the part the gap cuts away
    QPointF centre;        // of the outer box
    int gap = -1;          // 0 up, 1 right, 2 down, 3 left
    double gapWidth = 0;   // pixels of light across the gap
    double contrast = 0;   // light on the gap side over the next lightest side
};

RingMeasure measureRing(const QImage& image, const QRect& region);

} // namespace e2e
