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
        std::vector<double> lightAt(kSamples + 1);
        for (int i = 0; i <= kSamples; ++i) {
            const quint16 code = static_cast<quint16>(std::lround(65535.0 * i / kSamples));
            const QRgba64 pixel = toLight.map(
                QRgba64::fromRgba64(channel == 0 ? code : 0, channel == 1 ? code : 0, channel == 2 ? code : 0, 65535));
            const quint16 value = channel == 0 ? pixel.red() : channel == 1 ? pixel.green() : pixel.blue();
            lightAt[std::size_t(i)] = value / 65535.0;
        }
        // A curve that falls anywhere is made to rise: light never falls as the code rises.
        for (int i = 1; i <= kSamples; ++i)
            lightAt[std::size_t(i)] = std::max(lightAt[std::size_t(i)], lightAt[std::size_t(i - 1)]);
        const double black = lightAt.front(), white = lightAt.back();
        if (!(white > black))
            return std::nullopt; // a channel that gives no light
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
            codes[std::size_t(step)] = static_cast<uchar>(std::lround(255 * code));
        }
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
