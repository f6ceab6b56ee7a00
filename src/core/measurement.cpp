/*
 * Moves a measurement along one answer at a time: each answer lengthens its own run and clears the
 * opposite one, and a run of kInARow either steps the level or fixes the result.
 */
#include "core/measurement.h"

namespace core {

void Measurement::begin()
{
    m_level = kFirstLevel;
    m_correctInARow = 0;
    m_wrongInARow = 0;
    m_result.reset();
}

Outcome Measurement::answer(bool correct)
{
    if (correct) {
        m_correctInARow = static_cast<qint16>(m_correctInARow + 1);
        m_wrongInARow = 0;
        if (m_correctInARow != kInARow)
            return {Outcome::SameLevel, {}};
        if (m_level < kLastLevel) {
            m_level = static_cast<qint16>(m_level + 1);
            // The pair is used up by the step: from level 1, four correct answers in a row reach
            // level 3.
            m_correctInARow = 0;
            return {Outcome::NextLevel, {}};
        }
        m_result = bestTexts();
    } else {
        m_wrongInARow = static_cast<qint16>(m_wrongInARow + 1);
        m_correctInARow = 0;
        if (m_wrongInARow != kInARow)
            return {Outcome::SameLevel, {}};
        m_result = stopTexts(m_level);
    }
    return {Outcome::Finish, *m_result};
}

} // namespace core
