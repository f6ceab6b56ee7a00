#pragma once
// Display profiles made for tests, as a calibration tool or a desktop would
// give them: ICC profiles with sRGB's primaries and tone curves of a test's
// choosing.
#include <QByteArray>
#include <QList>
#include <variant>

namespace testing {

// A channel's tone curve: a power law's exponent, or a table from code 0 to
// 255 (evenly spaced) to light, 0 to 65535.
using ToneCurve = std::variant<double, QList<quint16>>;

// Made by Qt: one power law for all three channels.
QByteArray powerLawProfile(float gamma);
// ICC v2, hand-made: Qt 6.4 makes profiles with one curve for all three only.
QByteArray displayProfile(const ToneCurve& red, const ToneCurve& green, const ToneCurve& blue);
// ITU-R BT.1886 with a black `contrast` times darker than white, as a table
// of 1024 steps: a TV in its usual picture mode.
QList<quint16> bt1886(double contrast);
// The light of code `v` (0 to 1) on a channel of this curve, between the
// channel's black (0) and its white (1), worked out from the curve itself.
double toneLight(const ToneCurve& curve, double v);

} // namespace testing
