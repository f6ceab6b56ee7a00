#include "core/squarecheck.h"

#include "core/settings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace core {
namespace {

// A report within these is a monitor's size: smaller is no screen a chart is
// read from at a distance, larger none made.
constexpr double kSmallest = 100, kLargest = 3000; // mm
// Width to height as the pixels have it, to within this share.
constexpr double kShapeTolerance = 0.1;
// Sizes that stand for a shape, not a size: 16 by 9 and 16 by 10, in cm or
// in tens of cm, as some EDIDs and TVs report whatever their size.
constexpr std::array<QSizeF, 4> kShapesOnly{QSizeF(160, 90), QSizeF(160, 100), QSizeF(1600, 900), QSizeF(1600, 1000)};
// The defaults are said to be unmeasured where the expected side is further
// than this share from them; a typed side is far off beyond this factor.
constexpr double kDefaultsTolerance = 0.1;
constexpr double kFarOff = 1.5;

bool farFrom(double typed, double expected) { return typed > expected * kFarOff || typed * kFarOff < expected; }

} // namespace

std::optional<QSizeF> expectedSquare(const Monitor& monitor, QSizeF pixels)
{
    const QSizeF reported = monitor.millimetres;
    const QSize resolution = monitor.resolution;
    if (!(reported.width() > 0 && reported.height() > 0) || resolution.isEmpty())
        return std::nullopt;
    if (std::min(reported.width(), reported.height()) < kSmallest
        || std::max(reported.width(), reported.height()) > kLargest)
        return std::nullopt;
    if (std::find(kShapesOnly.begin(), kShapesOnly.end(), reported) != kShapesOnly.end())
        return std::nullopt;
    const double reportedShape = reported.width() / reported.height();
    const double pixelShape = double(resolution.width()) / resolution.height();
    if (std::abs(reportedShape / pixelShape - 1) > kShapeTolerance)
        return std::nullopt;
    return QSizeF(pixels.width() * reported.width() / resolution.width(),
                  pixels.height() * reported.height() / resolution.height());
}

SquareNote noteOnSides(const std::optional<QSizeF>& expected, const QString& height, const QString& width)
{
    const std::optional<double> typedHeight = positiveNumber(height), typedWidth = positiveNumber(width);
    if (!expected || !typedHeight || !typedWidth)
        return SquareNote::None; // an unusable side is said by its own message
    if (*typedHeight == kDesignSide && *typedWidth == kDesignSide) {
        const bool unlike = std::abs(expected->height() / kDesignSide - 1) > kDefaultsTolerance
                            || std::abs(expected->width() / kDesignSide - 1) > kDefaultsTolerance;
        return unlike ? SquareNote::StillDefaults : SquareNote::None;
    }
    const bool heightOff = farFrom(*typedHeight, expected->height());
    const bool widthOff = farFrom(*typedWidth, expected->width());
    if (heightOff && widthOff)
        return SquareNote::BothFarOff;
    if (heightOff)
        return SquareNote::HeightFarOff;
    return widthOff ? SquareNote::WidthFarOff : SquareNote::None;
}

} // namespace core
