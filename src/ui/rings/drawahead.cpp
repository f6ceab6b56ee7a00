#include "ui/rings/drawahead.h"

#include "core/scale.h"

#include <QWidget>

namespace ui {

RingKey DrawAhead::key(const core::Box& box, int direction) const
{
    return ringKey(direction, ringBox(box), m_window, m_window->devicePixelRatioF());
}

void DrawAhead::prepareAfter(const core::Settings& s, int level, const core::Box& box, int direction)
{
    m_settings = s;
    QList<RingKey> keys;
    for (int next : {level, level + 1, level - 1}) {
        if (next < core::kFirstLevel || next > core::kLastLevel)
            continue;
        const core::Box nextBox = next == level ? box : core::presentationBox(s, next);
        for (int d = 0; d < 4; ++d)
            if (!(next == level && d == direction))
                keys.append(key(nextBox, d));
    }
    m_store.prepare(keys, key(box, direction));
}

bool DrawAhead::isPrepared(int level, int direction) const
{
    if (!m_settings)
        return false;
    return m_store.contains(key(core::presentationBox(*m_settings, level), direction));
}

} // namespace ui
