/*
 * Turns a stream of right and wrong answers into level steps and a final result, using two streak
 * counters that clear each other.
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

AfterAnswer Measurement::answer(bool correct)
{
    if (correct) {
        m_correctInARow = static_cast<qint16>(m_correctInARow + 1);
        m_wrongInARow = 0;
        if (m_correctInARow != kInARow)
            return AfterAnswer::SameLevel;
        if (m_level < kLastLevel) {
            m_level = static_cast<qint16>(m_level + 1);
            // The streak must restart: the test above is for equality, so a count carried over
            // would go to 3 and miss it.
            m_correctInARow = 0;
            return AfterAnswer::NextLevel;
        }
        m_result = bestTexts();
    } else {
        m_wrongInARow = static_cast<qint16>(m_wrongInARow + 1);
        m_correctInARow = 0;
        if (m_wrongInARow != kInARow)
            return AfterAnswer::SameLevel;
        m_result = stopTexts(m_level);
    }
    return AfterAnswer::Finish;
}

} // namespace core
