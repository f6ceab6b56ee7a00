/*
 * Lists the keys of the rings around the one just shown and hands them to the store to be drawn.
 * Until prepareAfter has run there is no presentation to work from, so relight does nothing and
 * isPrepared answers false.
 */
#include "ui/rings/drawahead.h"

#include "core/geometry.h"
#include "core/scale.h"
#include "ui/platform/monitors.h"

#include <QWidget>

namespace ui {

RingKey DrawAhead::key(const Around& around, int level, int direction) const
{
    const RingBox box = ringBox(core::presentationBox(around.settings, level));
    return ringKey(direction, box, m_window->rect(), around.dpi, around.dpr, around.light);
}

void DrawAhead::prepareAfter(const core::Settings& s, int level, int direction, const images::DisplayLight& light)
{
    const Around around{s, level, m_window->size(), m_window->devicePixelRatioF(), logicalDpi(m_window), light};
    m_direction = direction;
    if (around != m_around) {
        m_around = around;
        m_keys.clear();
        // The level shown comes first, so m_keys[d] is its ring of direction d; a neighbour
        // outside the range is left out, leaving eight keys instead of twelve.
        for (int next : {level, level + 1, level - 1})
            if (next >= core::kFirstLevel && next <= core::kLastLevel)
                for (int d = 0; d < 4; ++d)
                    m_keys.append(key(around, next, d));
    }
    QList<RingKey> wanted;
    wanted.reserve(m_keys.size() - 1);
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        if (i != direction) // the ring shown, the first four being the level's own
            wanted.append(m_keys[i]);
    m_store.prepare(wanted, m_keys[direction]);
}

void DrawAhead::relight(const images::DisplayLight& light)
{
    // The light is part of Around, so the new one makes prepareAfter build every key again.
    if (m_around && m_around->light != light)
        prepareAfter(m_around->settings, m_around->level, m_direction, light);
}

bool DrawAhead::isPrepared(int level, int direction) const
{
    return m_around && m_store.contains(key(*m_around, level, direction));
}

} // namespace ui
