/*
 * Holds a manual session's state: a level moved by hand and a run that the caller drives tick by
 * tick, with no timer here. startRun zeroes the count and sets Running, tick counts rings up to
 * the number last typed, and stopRun interrupts. Changing the level leaves the run alone.
 */
#include "core/manualsession.h"

#include "core/runentry.h"
#include "core/settings.h"

#include <algorithm>

namespace core {

void ManualSession::begin()
{
    m_level = kFirstLevel;
    m_presented = 0;
    m_runState = RunState::None;
    m_lastGap.forget();
}

bool ManualSession::step(Step step)
{
    const int level = m_level + (step == Step::Bigger ? -1 : +1);
    if (level < kFirstLevel || level > kLastLevel)
        return false;
    m_level = static_cast<qint16>(level);
    return true;
}

void ManualSession::setLevel(int level) { m_level = static_cast<qint16>(std::clamp(level, kFirstLevel, kLastLevel)); }

bool ManualSession::typePresentations(const QString& text)
{
    const auto count = toInt16(text);
    if (count)
        m_presentations = *count;
    return count.has_value();
}

bool ManualSession::typeInterval(const QString& text)
{
    const auto interval = toInt16(text);
    if (interval)
        m_intervalSeconds = *interval;
    return interval.has_value();
}

bool ManualSession::startRun(const QString& interval)
{
    // The range is checked here, as typeInterval keeps any 16-bit number. A refused text or 0
    // leaves count, interval and state untouched.
    const RunEntry seconds = readInterval(interval, kLongestInterval, m_intervalSeconds);
    if (seconds.note != RunEntryNote::Fine && seconds.note != RunEntryNote::Rounded)
        return false; // refused, or 0 s, which would present nothing
    m_presented = 0;
    m_intervalSeconds = seconds.value;
    m_runState = RunState::Running;
    return true;
}

bool ManualSession::tick()
{
    // Tested before counting: with 3 presentations three ticks return true and the fourth ends the
    // run; with 0 or less the first does.
    if (m_presented >= m_presentations) {
        m_runState = RunState::Ended;
        return false;
    }
    m_presented = static_cast<qint16>(m_presented + 1);
    return true;
}

void ManualSession::stopRun()
{
    if (m_runState == RunState::Running)
        m_runState = RunState::Stopped;
}

} // namespace core
