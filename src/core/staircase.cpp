#include "core/staircase.h"

namespace core {

Outcome correctAnswer(Staircase& s)
{
    s.seikaisu = static_cast<qint16>(s.seikaisu + 1);
    s.fuseikaisu = 0;
    if (s.seikaisu != kInARow)
        return {Outcome::SameLevel, {}};
    if (s.level < core::kLastLevel) {
        s.level = static_cast<qint16>(s.level + 1);
        s.seikaisu = 0;
        s.fuseikaisu = 0;
        return {Outcome::NextLevel, {}};
    }
    return {Outcome::Finish, core::bestTexts()};
}

Outcome wrongAnswer(Staircase& s)
{
    s.fuseikaisu = static_cast<qint16>(s.fuseikaisu + 1);
    s.seikaisu = 0;
    if (s.fuseikaisu != kInARow)
        return {Outcome::SameLevel, {}};
    return {Outcome::Finish, core::stopTexts(s.level)};
}

} // namespace core
