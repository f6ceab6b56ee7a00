/*
 * Reads and replaces the typed texts by entry; both go through one lookup, so they agree on which
 * text an entry names.
 */
#include "core/chartsettings.h"

namespace core {
namespace {

// The text of `entry` in `texts`, const or not.
template <typename Texts>
auto& textOf(Texts& texts, Entry entry)
{
    switch (entry) {
    case Entry::Distance:
        return texts.distance;
    case Entry::Height:
        return texts.height;
    case Entry::Width:
        break;
    }
    // Width breaks out of the switch to here, so the function ends in a return whatever value
    // `entry` holds.
    return texts.width;
}

} // namespace

ChartSettings::ChartSettings()
    : m_texts{QString::fromUtf8(kDefaultTexts[0]), QString::fromUtf8(kDefaultTexts[1]),
              QString::fromUtf8(kDefaultTexts[2])}
{}

QString ChartSettings::text(Entry entry) const { return textOf(m_texts, entry); }

// Stored unchecked: empty or non-numeric text is kept as it is.
void ChartSettings::type(Entry entry, const QString& text) { textOf(m_texts, entry) = text; }

} // namespace core
