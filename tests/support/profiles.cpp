/*
 * Assembles ICC profiles byte by byte, and works out from the same curve descriptions the light a
 * channel should give. Each tag body is built first, then displayProfile lays out header, tag
 * table and bodies, with offsets that depend on the bodies' sizes. toneLight reads the curve
 * directly, not the profile bytes, so it can serve as an independent reference.
 */
#include "profiles.h"

#include <QColorSpace>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace testing {
namespace {

void append32(QByteArray& to, quint32 v)
{
    // Highest byte first, as ICC stores its numbers.
    for (int shift = 24; shift >= 0; shift -= 8)
        to.append(char((v >> shift) & 0xFF));
}

void append16(QByteArray& to, quint16 v) { to.append(char(v >> 8)).append(char(v & 0xFF)); }

QByteArray xyz(double x, double y, double z)
{
    QByteArray tag("XYZ \0\0\0\0", 8);
    for (double v : {x, y, z})
        append32(tag, quint32(qint32(std::lround(v * 65536)))); // s15Fixed16
    return tag;
}

QByteArray curveTag(const ToneCurve& curve)
{
    QByteArray tag("curv\0\0\0\0", 8);
    if (const double* gamma = std::get_if<double>(&curve)) {
        // A count of 1 marks the single value as an exponent in 256ths: 1.8 is stored as 461. A
        // table therefore needs at least two entries.
        append32(tag, 1);
        append16(tag, quint16(std::lround(*gamma * 256))); // u8Fixed8
    } else {
        const QList<quint16>& table = std::get<QList<quint16>>(curve);
        append32(tag, quint32(table.size()));
        for (quint16 v : table)
            append16(tag, v);
    }
    // Tag data must start on a multiple of four bytes: a power law's 14 bytes become 16.
    while (tag.size() % 4)
        tag.append('\0');
    return tag;
}

} // namespace

QByteArray powerLawProfile(float gamma) { return QColorSpace(QColorSpace::Primaries::SRgb, gamma).iccProfile(); }

QByteArray displayProfile(const ToneCurve& red, const ToneCurve& green, const ToneCurve& blue)
{
    // sRGB's primaries adapted to D50, as the profile connection space has them.
    const std::pair<const char*, QByteArray> table[] = {
        {"wtpt", xyz(0.9642, 1.0, 0.8249)},
        {"rXYZ", xyz(0.4361, 0.2225, 0.0139)},
        {"gXYZ", xyz(0.3851, 0.7169, 0.0971)},
        {"bXYZ", xyz(0.1431, 0.0606, 0.7141)},
        {"rTRC", curveTag(red)},
        {"gTRC", curveTag(green)},
        {"bTRC", curveTag(blue)},
    };
    QByteArray tags, data;
    // Offsets count from the profile's start: 128 + 4 + 12 * 7 = 216 for the first body.
    const int first = 128 + 4 + 12 * int(std::size(table));
    append32(tags, quint32(std::size(table)));
    for (const auto& [signature, body] : table) {
        tags.append(signature, 4);
        // Taken before the body is appended, so data's size is still where this body starts.
        append32(tags, quint32(first + data.size()));
        append32(tags, quint32(body.size()));
        data.append(body);
    }
    QByteArray header(128, '\0');
    QByteArray size;
    append32(size, quint32(128 + tags.size() + data.size()));
    header.replace(0, 4, size).replace(8, 4, QByteArray("\x02\x10\0\0", 4));
    header.replace(12, 4, "mntr").replace(16, 4, "RGB ").replace(20, 4, "XYZ ").replace(36, 4, "acsp");
    header.replace(68, 12, xyz(0.9642, 1.0, 0.8249).mid(8)); // the D50 illuminant
    return header + tags + data;
}

double toneLight(const ToneCurve& curve, double v)
{
    if (const double* gamma = std::get_if<double>(&curve))
        return std::pow(v, *gamma);
    // A table's steps lie evenly from 0 to 1, joined by straight lines.
    const QList<quint16>& table = std::get<QList<quint16>>(curve);
    const auto at = [&](double x) {
        const double i = x * double(table.size() - 1);
        const auto below = qsizetype(std::floor(i));
        // At x = 1 there is no next entry, so the last one stands for both.
        const qsizetype above = std::min(below + 1, table.size() - 1);
        return (table[below] + (i - double(below)) * (table[above] - table[below])) / 65535.0;
    };
    // Rescaled so that a table with a raised black still runs from 0 to 1.
    return (at(v) - at(0)) / (at(1) - at(0));
}

QList<quint16> bt1886(double contrast)
{
    // L = a·max(V + b, 0)^2.4, white 1 and black 1/contrast.
    const double black = std::pow(1 / contrast, 1 / 2.4);
    // With these, code 0 gives a * b^2.4 = 1 / contrast and code 1 gives 1; at contrast 1000 the
    // first entry is 66.
    const double a = std::pow(1 - black, 2.4);
    const double b = black / (1 - black);
    QList<quint16> table;
    for (int i = 0; i < 1024; ++i)
        table.append(quint16(std::lround(65535 * a * std::pow(i / 1023.0 + b, 2.4))));
    return table;
}

} // namespace testing
