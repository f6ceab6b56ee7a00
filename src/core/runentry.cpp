/*
 * Classifies a typed number for a run, giving back the kept value when the text is refused.
 */
#include "core/runentry.h"

#include "core/settings.h"

namespace core {
namespace {

RunEntry readWhole(const QString& text, qint16 kept, int lowest, int highest)
{
    const std::optional<qint16> value = toInt16(text);
    if (!value || *value < lowest || *value > highest)
        return {RunEntryNote::Refused, kept};
    // Judged after rounding, so 0.4 ends here as 0, not as Rounded.
    if (*value <= 0)
        return {RunEntryNote::PresentsNothing, *value};
    // The text is parsed again unrounded: 2.5 differs from its 2 and is noted Rounded.
    const bool whole = number(text) == double(*value);
    return {whole ? RunEntryNote::Fine : RunEntryNote::Rounded, *value};
}

} // namespace

RunEntry readCount(const QString& text, qint16 kept) { return readWhole(text, kept, -32768, 32767); }

RunEntry readInterval(const QString& text, int longest, qint16 kept) { return readWhole(text, kept, 0, longest); }

} // namespace core
