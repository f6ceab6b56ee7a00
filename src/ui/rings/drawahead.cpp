#include "ui/rings/drawahead.h"

#include "core/geometry.h"
#include "core/scale.h"
#include "ui/platform/monitors.h"

#include <QWidget>
#include <algorithm>

namespace ui {

RingKey DrawAhead::key(const Around& around, const core::Box& box, core::Gap gap) const
{
    return ringKey(gap, ringBox(box), m_window->rect(), around.dpi, around.dpr, around.light);
}

RingKey DrawAhead::key(const Around& around, int level, core::Gap gap) const
{
    return key(around, core::presentationBox(around.settings, level), gap);
}

void DrawAhead::prepareAfter(const core::Settings& s, int level, const core::Box& box, core::Gap gap,
                             const images::DisplayLight& light)
{
    const Around around{s, level, m_window->size(), m_window->devicePixelRatioF(), logicalDpi(m_window), light};
    m_box = box;
    // The rings around the same presentation are the same whatever its gap:
    // once the store holds all four at the level (the one on the screen too,
    // which its picture drew at first) and has drawn the rest, or all of them
    // that fit, there is nothing more to do.
    if (around == m_around && m_store.idle()
        && std::all_of(m_level.begin(), m_level.end(), [this](const auto& k) { return k && m_store.contains(*k); }))
        return;
    if (around != m_around) {
        m_around = around;
        for (core::Gap g : core::kGaps)
            m_level[core::indexOf(g)] = key(around, box, g);
        m_nextLevels.clear();
        for (int next : {level + 1, level - 1})
            if (next >= core::kFirstLevel && next <= core::kLastLevel)
                for (core::Gap g : core::kGaps)
                    m_nextLevels.append(key(around, next, g));
    }
    // The level's other three first, then the levels one step away.
    QList<RingKey> wanted;
    wanted.reserve(3 + m_nextLevels.size());
    for (core::Gap g : core::kGaps)
        if (g != gap)
            wanted.append(*m_level[core::indexOf(g)]);
    wanted.append(m_nextLevels);
    m_store.prepare(wanted, *m_level[core::indexOf(gap)]);
}

void DrawAhead::relight(const images::DisplayLight& light, core::Gap shown)
{
    if (m_around && m_around->light != light)
        prepareAfter(m_around->settings, m_around->level, m_box, shown, light);
}

bool DrawAhead::isPrepared(int level, core::Gap gap) const
{
    return m_around && m_store.contains(key(*m_around, level, gap));
}

} // namespace ui
