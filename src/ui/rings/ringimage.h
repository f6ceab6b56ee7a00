#pragma once
// The arithmetic of a ring picture's image: where a ring's box lies in a
// window, which part of it the window shows, the key a drawing is known by,
// the image's size, and the drawing. The ring pictures and the store of rings
// drawn ahead both go through here, so a ring drawn ahead is the ring a
// picture would draw.
#include "core/gap.h"
#include "images/displaylight.h"

#include <QImage>
#include <QRect>
#include <QRectF>

class QWidget;

namespace core {
struct Box;
}

namespace ui {

// A ring's box in twips as the pictures keep it, in single precision.
struct RingBox {
    float left = 0, top = 0, width = 0, height = 0;
};
// A presentation's box as the pictures keep it: the one rounding, so that a
// ring drawn ahead has the key of the ring its picture shows.
RingBox ringBox(const core::Box& box);

// What a ring's image depends on.
struct RingKey {
    core::Gap gap;
    QRect geometry; // the picture's place on its window, logical pixels
    QRectF exact;   // the ring's box, logical pixels
    qreal dpr;
    images::DisplayLight light = {}; // of the display it is shown on
    bool operator==(const RingKey&) const = default;
};

// Where a box given in twips lies, in logical pixels.
QRectF exactRingRect(const RingBox& box, double dpi);
// The whole logical pixels of `exact` that lie within `window`. At a
// fractional device pixel ratio `dpr`, with one to spare on each side (still
// within `window`): there the edge of a logical pixel falls inside a device
// pixel, and every device pixel that the box touches must be the picture's own.
QRect ringPlace(const QRectF& exact, const QRect& window, qreal dpr = 1);
// The key of the ring of this gap and box (twips) on `window`, drawn
// at `dpr` for a display of this light.
RingKey ringKey(core::Gap gap, const RingBox& box, const QWidget* window, qreal dpr, const images::DisplayLight& light);
// The same on a window of `area` (its rectangle) on a monitor of `dpi`.
RingKey ringKey(core::Gap gap, const RingBox& box, const QRect& area, double dpi, qreal dpr,
                const images::DisplayLight& light);

// The device pixels of the window that a picture's image covers: every
// device pixel that its place touches.
QRect ringDeviceArea(const RingKey& key);
QSize ringImageSize(const RingKey& key);
// An image of that size to draw the ring into, and the drawing; `ringImage` does both.
QImage blankRingImage(const RingKey& key);
void drawRingInto(const RingKey& key, QImage& image);
QImage ringImage(const RingKey& key);

} // namespace ui
