#pragma once
// Finds a Landolt ring in a screenshot or a grabbed screen and measures it: its box (pixels at
// least half dark), the side of its gap, and the width of the gap as the
// light that passes through it. Darkness and light are measured as a screen
// gives them, with the sRGB code values decoded.
#include "core/gap.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>

namespace ringfinder {

struct RingMeasure {
    bool found = false;
    QRect box;                    // pixels at least half dark
    QRectF outer;                 // the ring's outer box: `box` with the part the gap cuts away
    QPointF centre;               // of the outer box
    std::optional<core::Gap> gap; // none where no ring is found
    double gapWidth = 0;          // pixels of light across the gap
    double contrast = 0;          // light on the gap side over the next lightest side
};

RingMeasure measureRing(const QImage& image, const QRect& region);

// A gap in words, for messages: "up", "right", "down", "left", or "none".
QString gapName(std::optional<core::Gap> gap);

// Empty when `ring` has the size and centre of `expected` within `share` of
// its width; otherwise how far off it is.
QString ringOffBy(const RingMeasure& ring, const QRectF& expected, double share);

// A ring whose exact box is known (in pixels of the image) against its ideal, in light.
struct LightMeasure {
    double darkness = 0; // summed over the pixels around the box
    double area = 0;     // the ideal ring's
    // Over the whole pixels inside the ring's band that its gap crosses:
    double gapLight = 0; // the light that passes
    double gapIdeal = 0; // the gap's share of those pixels
    int gapPixels = 0;   // how many there are
    QPointF centroid;    // of the darkness: on the box's centre line across the gap
};
// How much darker than white a pixel is, in a display's light: 0 for white, 1 for black.
using Darkness = std::function<double(QRgb)>;
double srgbDarkness(QRgb pixel); // on an sRGB display: the grey's code value decoded
LightMeasure measureLight(const QImage& image, const QRectF& box, core::Gap gap, const Darkness& dark = srgbDarkness);

} // namespace ringfinder
