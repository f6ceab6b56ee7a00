/*
 * Decides whether a ring would lie where its measured sides hold, comparing monitors first by
 * identity, then by mode.
 */
#include "core/monitor.h"

#include <algorithm>

namespace core {

bool Monitor::sameMonitor(const Monitor& other) const
{
    // One missing name is enough to compare places instead.
    if (name.isEmpty() || other.name.isEmpty())
        return place == other.place;
    return name == other.name;
}

bool Monitor::sameMode(const Monitor& other) const
{
    return resolution == other.resolution && scale == other.scale && dpi == other.dpi;
}

RingPlace SquareHome::placeOf(const QList<Monitor>& under, const QList<Monitor>& present) const
{
    if (!m_monitor)
        return RingPlace::Home;
    // Comes before the identity test, so a ring partly on the home monitor still counts as across.
    if (under.size() > 1)
        return RingPlace::AcrossMonitors;
    const Monitor& home = *m_monitor;
    const auto isHome = [&home](const Monitor& m) { return m.sameMonitor(home); };
    if (!under.isEmpty() && isHome(under.first()))
        return under.first().sameMode(home) ? RingPlace::Home : RingPlace::ModeChanged;
    // Also reached with `under` empty.
    return std::any_of(present.begin(), present.end(), isHome) ? RingPlace::OtherMonitor : RingPlace::HomeGone;
}

} // namespace core
