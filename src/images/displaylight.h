#pragma once
// How the display a ring is shown on turns code values into light, channel
// by channel: the tone curves of its colour profile, or sRGB's where it has
// none (images/srgb.h). A ring's edge pixel gets, in each channel, the code
// whose light lies between the display's black and its white as the share
// of the pixel the ring leaves uncovered: its light is exact on that display.
#include <QByteArray>
#include <QRgb>
#include <QString>
#include <memory>
#include <optional>

namespace images {

class DisplayLight {
public:
    DisplayLight() = default; // sRGB

    // A display profile larger than this is not one: real ones are a few KiB.
    static constexpr qsizetype kLargestProfile = 4 * 1024 * 1024;
    // The light of a display with this ICC profile (matrix and tone curves,
    // as Qt reads them); none for one that cannot be used: unreadable,
    // truncated, of another colour space or class, or too large.
    static std::optional<DisplayLight> fromProfile(const QByteArray& icc);

    bool isSrgb() const { return !m_curves; }
    // Whether its three channels give one code for every coverage: a grey
    // image holds its rings.
    bool isGrey() const;
    QString description() const { return m_description; } // the profile's own, if it gives one

    // The pixel of which the ring covers `coverage` (0 to 1): white for 0,
    // black for 1. Looked up in tables made with the light: no curve is
    // evaluated per pixel.
    QRgb pixelFor(double coverage) const;

    // The same tables: rings drawn for one are the other's too.
    bool operator==(const DisplayLight& other) const { return m_curves == other.m_curves; }

private:
    struct Curves;
    std::shared_ptr<const Curves> m_curves; // none: sRGB
    QString m_description;
};

} // namespace images
