/*
 * Applies one answer to a Staircase the caller owns, changing its level and counts in place and
 * returning what follows.
 */
#include "core/staircase.h"

namespace core {

Outcome correctAnswer(Staircase& s)
{
    s.correctInARow = static_cast<qint16>(s.correctInARow + 1);
    s.wrongInARow = 0;
    if (s.correctInARow != kInARow)
        return {Outcome::SameLevel, {}};
    if (s.level < core::kLastLevel) {
        s.level = static_cast<qint16>(s.level + 1);
        s.correctInARow = 0;
        s.wrongInARow = 0;
        return {Outcome::NextLevel, {}};
    }
    // The level and the count of two stay as they are here; only a step to a next level clears
    // them.
    return {Outcome::Finish, core::bestTexts()};
}

Outcome wrongAnswer(Staircase& s)
{
    s.wrongInARow = static_cast<qint16>(s.wrongInARow + 1);
    s.correctInARow = 0;
    if (s.wrongInARow != kInARow)
        return {Outcome::SameLevel, {}};
    return {Outcome::Finish, core::stopTexts(s.level)};
}

} // namespace core
