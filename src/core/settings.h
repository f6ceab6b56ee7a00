#pragma once
// Reading what the user typed: the three settings of the top screen and the
// whole numbers of the continuous presentation. Japanese input methods give
// full-width digits, so texts are NFKC-normalised and trimmed first.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace core {

enum class Entry { Distance, Height, Width };

struct Settings {
    double distance; // cm
    double height;   // mm
    double width;    // mm
    bool operator==(const Settings&) const = default;
};

struct SettingsTexts {
    QString distance, height, width;
    bool operator==(const SettingsTexts&) const = default;
};

// The text as a finite number, or nothing.
std::optional<double> number(const QString& text);
// A finite number greater than zero, or nothing.
std::optional<double> positiveNumber(const QString& text);

struct SettingsCheck {
    std::optional<Settings> settings; // set when all three are usable
    Entry entry = Entry::Distance;    // otherwise the first unusable entry
};
SettingsCheck checkSettings(const SettingsTexts& texts);

// checkSettings for texts read afresh each time, worked out again only when they have changed.
class SettingsReader {
public:
    const SettingsCheck& check(const SettingsTexts& texts)
    {
        if (!m_texts || *m_texts != texts) {
            m_check = checkSettings(texts);
            m_texts = texts;
        }
        return m_check;
    }

private:
    std::optional<SettingsTexts> m_texts;
    SettingsCheck m_check;
};

// A number rounded to the nearest whole number, halves to even, that fits 16 bits.
std::optional<qint16> toInt16(const QString& text);

} // namespace core
