/*
 * Parses typed text into numbers. Every reader here goes through number(), so full-width digits,
 * spaces and non-finite values are treated alike, and failure is an empty optional.
 */
#include "core/settings.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <utility>

namespace core {
std::optional<double> number(const QString& text)
{
    const QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
    bool ok = false;
    // The C locale keeps the decimal point a point whatever the desktop's language.
    const double value = QLocale::c().toDouble(plain, &ok);
    // The parser accepts words such as "inf" and "nan", which must not reach the arithmetic.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> positiveNumber(const QString& text)
{
    const auto value = number(text);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

SettingsCheck checkSettings(const SettingsTexts& texts)
{
    // The order here decides which entry is reported when several are unusable.
    const std::array entries{std::pair{Entry::Distance, &texts.distance}, std::pair{Entry::Height, &texts.height},
                             std::pair{Entry::Width, &texts.width}};
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto value = positiveNumber(*entries[i].second);
        if (!value)
            return {std::nullopt, entries[i].first};
        values[i] = *value;
    }
    return {Settings{values[0], values[1], values[2]}, Entry::Distance};
}

std::optional<qint16> toInt16(const QString& text)
{
    const auto value = number(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // the default rounding mode: halves to even
    // Checked as a double, before the cast, which is undefined out of range. 32767.5 rounds to
    // 32768 and is refused; -32768.5 rounds to -32768 and passes.
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

} // namespace core
