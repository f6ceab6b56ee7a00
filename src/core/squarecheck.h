#pragma once
// The square's sides as a ruler gives them, weighed against the size the
// monitor reports of itself. The report is not exact: a TV may round it, or
// give a fixed size, or none. But it is near enough to tell a square never
// measured, measured in another unit, or on another monitor. Within those
// bounds the ruler decides, and nothing is said.
#include "core/monitor.h"

#include <QSizeF>
#include <QString>
#include <optional>

namespace core {

// The sides of the design's square on the screen it was made on, in mm: the
// sides' defaults.
inline constexpr double kDesignSide = 61;

// The square's expected sides in mm on `monitor`, where it is `pixels`
// device pixels wide and high, from the size the monitor reports and its
// pixels in the mode it has now; none where the report cannot be trusted.
std::optional<QSizeF> expectedSquare(const Monitor& monitor, QSizeF pixels);

enum class SquareNote {
    None,          // nothing to say: the ruler decides
    StillDefaults, // the sides are the design's, which this monitor's square is not
    HeightFarOff,  // the height typed is far from the expected: measured in another unit?
    WidthFarOff,   // likewise the width, the height being near
    BothFarOff,    // both sides
};
// What to say of the sides typed, against the expected square.
SquareNote noteOnSides(const std::optional<QSizeF>& expected, const QString& height, const QString& width);

} // namespace core
