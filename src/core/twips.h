#pragma once
// The one conversion of the program: twips to pixels, 1440 twips to the
// logical inch. Every position and size on every screen goes through here;
// the logical dpi of a window's monitor is the monitors' (ui/platform/monitors.h).
#include <QRect>
#include <QRectF>

namespace twips {

constexpr double kPerInch = 1440;

// Logical pixels, unrounded.
double toPixels(double twips, double dpi);

// A control's rectangle in logical pixels, each edge rounded to the nearest pixel.
QRect toRect(double left, double top, double width, double height, double dpi);

// The exact rectangle, for drawing at sub-pixel precision.
QRectF toRectF(double left, double top, double width, double height, double dpi);

} // namespace twips
