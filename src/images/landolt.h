#pragma once
// Landolt rings: a black ring on white whose outer ellipse fills its box, the
// hole 3/5 of the box and a straight gap 1/5 of the box wide from the centre
// out to the edge, towards its gap.
//
// The design picture (886 x 886) is two-colour. A ring on the screen is drawn
// at its exact box in device pixels, each pixel's light on an sRGB screen
// being exactly the share of the pixel that the ring leaves uncovered, so a
// small ring keeps its true size, darkness and gap to a fraction of a pixel.
#include "core/gap.h"
#include "core/geometry.h"
#include "images/displaylight.h"

#include <QIcon>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

namespace images {

using core::kGapShare;
using core::kHoleShare;

constexpr int kAnswerPixels = 57;
// Where the ring lies in an answer picture, in its logical pixels.
inline constexpr QRectF kAnswerRing(6, 6, 44, 44);

// The slot of the gap inside `box`, from the centre out to the edge.
QRectF gapSlot(const QRectF& box, core::Gap gap);

// The ring of `box` as an outline, for devices that draw shapes rather than
// pixels (a printed page): one closed figure, the outer arc, a side of the
// slot, the hole's arc and the other side.
QPainterPath ringPath(const QRectF& box, core::Gap gap);

// Exact area of the ring drawn in `box` that lies inside `area`.
double ringArea(const QRectF& box, core::Gap gap, const QRectF& area);

// Ideal area of the whole ring in `box`.
double ringArea(const QRectF& box, core::Gap gap);

// An image of `size` pixels, white, with the ring of `box` (in the image's
// pixel coordinates) drawn by exact coverage, in the light of the display
// (sRGB's by default); grey only along the edges.
QImage renderRing(QSize size, const QRectF& box, core::Gap gap, const DisplayLight& light = {});
// The same, drawn into `image` (32-bit RGB, or 8-bit grey for a light whose
// channels are alike), whatever it held.
void renderRing(QImage& image, const QRectF& box, core::Gap gap, const DisplayLight& light = {});

// Two-colour pictures: a pixel is black when its centre lies on the ring of
// `box`, in a square picture of `size` pixels.
QImage twoColourPicture(int size, const QRectF& box, core::Gap gap);
// 57 x 57 logical pixels, ring 44 across from pixel 6: two-colour at a device
// pixel ratio of 1, by exact coverage at any other.
QImage answerPicture(core::Gap gap, qreal devicePixelRatio = 1);

// The program's icon: a ring with its gap to the right, at each of these sizes
// for the desktop's icon theme; the window icon takes the small ones.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
QImage iconImage(int size);
QIcon programIcon();

} // namespace images
