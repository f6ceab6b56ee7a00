#include "images/srgb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace images {
namespace {

// Coverage in steps of 1/65536 of a pixel: the step adds at most 1/131072 of
// a pixel's light, far below the 0.1 % the drawing may lose to the table.
constexpr int kSteps = 1 << 16;

} // namespace

double srgbEncode(double light)
{
    light = std::clamp(light, 0.0, 1.0);
    return light <= 0.0031308 ? 12.92 * light : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
}

double srgbDecode(double code)
{
    code = std::clamp(code, 0.0, 1.0);
    return code <= 0.04045 ? code / 12.92 : std::pow((code + 0.055) / 1.055, 2.4);
}

uchar greyForCoverage(double coverage)
{
    static const std::array<uchar, kSteps + 1> table = [] {
        std::array<uchar, kSteps + 1> t{};
        for (int i = 0; i <= kSteps; ++i)
            t[std::size_t(i)] = static_cast<uchar>(std::lround(255 * srgbEncode(1 - double(i) / kSteps)));
        return t;
    }();
    const double step = std::clamp(coverage, 0.0, 1.0) * kSteps;
    return table[std::size_t(std::lround(step))];
}

} // namespace images
