/*
 * Scales twips by dpi / 1440, so 15 twips make one pixel at 96 dpi.
 */
#include "core/twips.h"

#include <cmath>

namespace twips {

double toPixels(double value, double dpi) { return value * dpi / kPerInch; }

QRect toRect(double left, double top, double width, double height, double dpi)
{
    // Edges are rounded, not sizes, so controls that share an edge in twips also meet in pixels.
    const int x0 = static_cast<int>(std::lround(toPixels(left, dpi)));
    const int y0 = static_cast<int>(std::lround(toPixels(top, dpi)));
    const int x1 = static_cast<int>(std::lround(toPixels(left + width, dpi)));
    const int y1 = static_cast<int>(std::lround(toPixels(top + height, dpi)));
    // QRect's corner constructor includes the bottom-right pixel: edges 10 and 20 give 10 to 19,
    // width 10.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

QRectF toRectF(double left, double top, double width, double height, double dpi)
{
    return QRectF(toPixels(left, dpi), toPixels(top, dpi), toPixels(width, dpi), toPixels(height, dpi));
}

} // namespace twips
