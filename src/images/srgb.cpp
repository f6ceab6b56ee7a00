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
    // The grey falls from 255 as the light does, and holds each code until the
    // light falls below the midpoint between it and the code under it. Those
    // midpoints are worked out once, 255 in all, so that the table is filled
    // without the power function at every step (a program starts on it): only
    // a light within a hair of a midpoint is encoded, to round as the formula does.
    static const std::array<uchar, kSteps + 1> table = [] {
        std::array<double, 256> midpoint{}; // the least light that still rounds to code g
        for (int g = 1; g <= 255; ++g)
            midpoint[std::size_t(g)] = srgbDecode((g - 0.5) / 255);
        auto below = [&](double light, int g) {
            constexpr double kHair = 1e-9;
            const double m = midpoint[std::size_t(g)];
            if (std::abs(light - m) > kHair)
                return light < m;
            return std::lround(255 * srgbEncode(light)) < g;
        };
        std::array<uchar, kSteps + 1> t{};
        int grey = 255;
        for (int i = 0; i <= kSteps; ++i) {
            const double light = 1 - double(i) / kSteps;
            while (grey > 0 && below(light, grey))
                --grey;
            t[std::size_t(i)] = static_cast<uchar>(grey);
        }
        return t;
    }();
    const double step = std::clamp(coverage, 0.0, 1.0) * kSteps;
    return table[std::size_t(std::lround(step))];
}

} // namespace images
