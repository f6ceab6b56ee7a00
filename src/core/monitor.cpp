#include "core/monitor.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace core {

bool Monitor::sameMonitor(const Monitor& other) const
{
    if (name.isEmpty() || other.name.isEmpty())
        return place == other.place;
    return name == other.name;
}

bool Monitor::sameMode(const Monitor& other) const
{
    return resolution == other.resolution && scale == other.scale && dpi == other.dpi;
}

RingPlace SquareHome::judge(const QList<Monitor>& under, const QList<Monitor>& present) const
{
    if (!m_monitor)
        return RingPlace::Home;
    if (under.size() > 1)
        return RingPlace::AcrossMonitors;
    const Monitor& home = *m_monitor;
    const auto isHome = [&home](const Monitor& m) { return m.sameMonitor(home); };
    if (!under.isEmpty() && isHome(under.first()))
        return under.first().sameMode(home) ? RingPlace::Home : RingPlace::ModeChanged;
    return std::any_of(present.begin(), present.end(), isHome) ? RingPlace::OtherMonitor
                                                               : RingPlace::HomeGone;
}

QString noRingText(RingPlace place)
{
    // Why, then on a line of its own what to do.
    const QString moveBack = u"\nこのウィンドウを四角形を測ったモニターに戻して下さい。"_s;
    const QString measureHere = u"トップ画面をこのモニターに移して、四角形を測り直して下さい。"_s;
    switch (place) {
    case RingPlace::Home:
        break;
    case RingPlace::OtherMonitor:
        return u"このモニターは、トップ画面の四角形を測ったモニターではないため、視標を正しい大きさで示せません。"_s +
               moveBack + u"または、"_s + measureHere;
    case RingPlace::AcrossMonitors:
        return u"視標が 2 つのモニターにまたがるため、正しい大きさで示せません。"_s + moveBack;
    case RingPlace::ModeChanged:
        return u"四角形を測ったあとで、このモニターの解像度か拡大率が変わったため、視標を正しい大きさで示せません。"_s +
               u"\n解像度と拡大率を元に戻すか、トップ画面で四角形を測り直して下さい。"_s;
    case RingPlace::HomeGone:
        return u"四角形を測ったモニターが見つからないため、視標を正しい大きさで示せません。\n"_s +
               measureHere;
    }
    return {};
}

QString measureAgainText()
{
    return u"この四角形のたてとよこは、別のモニターか、別の解像度・拡大率で測った長さです。\n"
           u"この画面で四角形を測り直して、たてとよこを入力して下さい。"_s;
}

} // namespace core
