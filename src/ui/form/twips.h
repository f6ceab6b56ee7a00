#pragma once
// The one conversion of the program: twips to pixels, 1440 twips to the
// logical inch. Every position and size on every screen goes through here.
#include <QRect>
#include <QRectF>

class QWidget;

namespace twips {

constexpr double kPerInch = 1440;

// The logical DPI of the screen a window is on (96 on most desktops); without
// a window, of the primary screen.
double logicalDpi(const QWidget* window = nullptr);

// Logical pixels, unrounded.
double toPixels(double twips, double dpi);

// A control's rectangle in logical pixels, each edge rounded to the nearest pixel.
QRect toRect(double left, double top, double width, double height, double dpi);

// The exact rectangle, for drawing at sub-pixel precision.
QRectF toRectF(double left, double top, double width, double height, double dpi);

} // namespace twips
