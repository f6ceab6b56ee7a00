#include "core/settings.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace core {
namespace {

std::optional<double> number(const QString& text)
{
    const QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> positiveNumber(const QString& text)
{
    const auto value = number(text);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

SettingsCheck checkSettings(const SettingsTexts& texts)
{
    struct Row {
        Entry entry;
        const QString* text;
        const char16_t* message;
    };
    const std::array rows{
        Row{Entry::Distance, &texts.distance, u"「距離」には目から画面までの距離を、0 より大きい数で入力して下さい（cm 単位）。"},
        Row{Entry::Height, &texts.height, u"「たて」には四角形のたての長さを、0 より大きい数で入力して下さい（mm 単位）。"},
        Row{Entry::Width, &texts.width, u"「よこ」には四角形のよこの長さを、0 より大きい数で入力して下さい（mm 単位）。"},
    };
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto value = positiveNumber(*rows[i].text);
        if (!value)
            return {std::nullopt, rows[i].entry, QString::fromUtf16(rows[i].message)};
        values[i] = *value;
    }
    return {Settings{values[0], values[1], values[2]}, Entry::Distance, {}};
}

std::optional<qint16> toInt16(const QString& text)
{
    const auto value = number(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // the default rounding mode: halves to even
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

} // namespace core
