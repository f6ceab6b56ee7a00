/*
 * Computes the values and texts of each level from two formulas, and keeps the repeated ones in
 * tables filled on first use. Result texts reuse the level texts, except at the two ends of the
 * scale.
 */
#include "core/scale.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace core {

double logmar(int level) { return 1.1 - level / 10.0; }

double decimalAcuity(int level) { return 0.1 * std::pow(kStepFactor, level - 1); }

namespace {

// compute(level), worked out once for each of the eleven levels: every
// presentation asks for several.
template <typename Compute>
auto onceForEachLevel(int level, Compute compute)
{
    using Value = decltype(compute(level));
    // Each calling lambda has its own type, hence its own table. It is filled once, so `compute`
    // must depend on the level alone.
    static const std::array<Value, kLastLevel> levels = [&] {
        std::array<Value, kLastLevel> all;
        for (int l = kFirstLevel; l <= kLastLevel; ++l)
            all[std::size_t(l - 1)] = compute(l);
        return all;
    }();
    // A level outside the table is computed directly instead of indexing past the array.
    return level >= kFirstLevel && level <= kLastLevel ? levels[std::size_t(level - 1)] : compute(level);
}

} // namespace

double roundedDecimal(int level)
{
    // Goes through the text so that the number equals what is shown: level 11 is about 0.9998 and
    // becomes 1.00.
    return onceForEachLevel(level, [](int l) { return twoDecimals(decimalAcuity(l)).toDouble(); });
}

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

QString logmarText(int level)
{
    return onceForEachLevel(level, [](int l) { return u"logMAR "_s + oneDecimal(logmar(l)); });
}

QString decimalText(int level)
{
    return onceForEachLevel(level, [](int l) { return u"（小数視力 "_s + twoDecimals(decimalAcuity(l)) + u"）"_s; });
}

ResultTexts stopTexts(int level)
{
    if (level <= kFirstLevel)
        return {u"logMAR 1.0超"_s, u"小数視力 0.1未満"_s};
    // Stopping at level 5 reports level 4: logMAR 0.7, decimal 0.20.
    return {logmarText(level - 1), decimalText(level - 1)}; // the level before, the last one passed
}

ResultTexts bestTexts() { return {u"logMAR 0.0以下"_s, u"小数視力 1.0以上"_s}; }

} // namespace core
