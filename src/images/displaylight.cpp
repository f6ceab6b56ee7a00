#include "images/displaylight.h"

#include "images/srgb.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QRgba64>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace images {
namespace {

// Coverage in steps of 1/65536 of a pixel, as for sRGB.
constexpr int kSteps = 1 << 16;
// Each curve sampled at this many code values, and inverted between them.
constexpr int kSamples = 4096;
// Qt gives light in 16 bits: a curve may seem to fall by this much where it does not.
constexpr double kRounding = 2 / 65535.0;

// `code`, or a code beside it much nearer in light to `wanted`. Where the
// curve is smooth, `code` (the inverted curve, rounded) is the nearest code
// already. Where it jumps within a code's width, as a curve in steps does,
// the rounded code can be the far side of the jump: then the code beside it,
// whose light `wanted` is more than three quarters of the way to, is taken.
uchar nearestInLight(const std::array<double, 256>& lightOfCode, int code, double wanted)
{
    const auto distance = [&](int c) { return std::abs(lightOfCode[std::size_t(c)] - wanted); };
    int nearest = code;
    for (int c = std::max(code - 1, 0); c <= std::min(code + 1, 255); ++c)
        if (distance(nearest) > 3 * distance(c))
            nearest = c;
    return static_cast<uchar>(nearest);
}

} // namespace

struct DisplayLight::Curves {
    std::array<std::vector<uchar>, 3> codes; // by coverage step, red, green, blue
    bool grey = false;                       // the three alike
};

std::optional<DisplayLight> DisplayLight::fromProfile(const QByteArray& icc)
{
    if (icc.isEmpty() || icc.size() > kLargestProfile)
        return std::nullopt;
    const QColorSpace space = QColorSpace::fromIccProfile(icc);
    if (!space.isValid())
        return std::nullopt;
    DisplayLight light;
    light.m_description = space.description();
    if (space.transferFunction() == QColorSpace::TransferFunction::SRgb)
        return light; // sRGB's curves, drawn as without a profile
    // Each channel's curve: a code of that channel alone, taken to the same
    // primaries in linear light, gives that channel's light.
    const QColorTransform toLight =
        space.transformationToColorSpace(space.withTransferFunction(QColorSpace::TransferFunction::Linear));
    auto curves = std::make_shared<Curves>();
    for (int channel = 0; channel < 3; ++channel) {
        // The channel's light at a code (0 to 1), between no light (0) and full (1).
        const auto lightOf = [&](double v) {
            const auto code = static_cast<quint16>(std::lround(65535.0 * v));
            const QRgba64 pixel = toLight.map(
                QRgba64::fromRgba64(channel == 0 ? code : 0, channel == 1 ? code : 0, channel == 2 ? code : 0, 65535));
            return (channel == 0 ? pixel.red() : channel == 1 ? pixel.green() : pixel.blue()) / 65535.0;
        };
        std::vector<double> lightAt(kSamples + 1);
        for (int i = 0; i <= kSamples; ++i)
            lightAt[std::size_t(i)] = lightOf(double(i) / kSamples);
        // Light never falls as the code rises: a curve that does is not a
        // display's (beyond the rounding of Qt's 16-bit light).
        for (int i = 1; i <= kSamples; ++i) {
            double& here = lightAt[std::size_t(i)];
            const double before = lightAt[std::size_t(i - 1)];
            if (here < before - kRounding)
                return std::nullopt;
            here = std::max(here, before);
        }
        const double black = lightAt.front(), white = lightAt.back();
        if (!(white > black))
            return std::nullopt; // a channel that gives no light
        std::array<double, 256> lightOfCode{};
        for (int c = 0; c < 256; ++c)
            lightOfCode[std::size_t(c)] = lightOf(c / 255.0);
        std::vector<uchar>& codes = curves->codes[std::size_t(channel)];
        codes.resize(kSteps + 1);
        for (int step = 0; step <= kSteps; ++step) {
            const double wanted = black + (white - black) * (1 - double(step) / kSteps);
            const auto above = std::lower_bound(lightAt.begin(), lightAt.end(), wanted);
            double code = 1;
            if (above == lightAt.begin()) {
                code = 0;
            } else if (above != lightAt.end()) {
                const auto i = above - lightAt.begin();
                const double y0 = lightAt[std::size_t(i - 1)], y1 = lightAt[std::size_t(i)];
                code = (double(i - 1) + (y1 > y0 ? (wanted - y0) / (y1 - y0) : 0)) / kSamples;
            }
            codes[std::size_t(step)] = nearestInLight(lightOfCode, int(std::lround(255 * code)), wanted);
        }
        // A pixel the ring leaves wholly uncovered is the window's white, a
        // wholly covered one its black, whatever light the curve gives them.
        codes.front() = 255;
        codes.back() = 0;
    }
    curves->grey = curves->codes[0] == curves->codes[1] && curves->codes[1] == curves->codes[2];
    light.m_curves = std::move(curves);
    return light;
}

bool DisplayLight::isGrey() const { return !m_curves || m_curves->grey; }

QRgb DisplayLight::pixelFor(double coverage) const
{
    if (!m_curves) {
        const int grey = greyForCoverage(coverage);
        return qRgb(grey, grey, grey);
    }
    const auto step = std::size_t(std::lround(std::clamp(coverage, 0.0, 1.0) * kSteps));
    return qRgb(m_curves->codes[0][step], m_curves->codes[1][step], m_curves->codes[2][step]);
}

} // namespace images
