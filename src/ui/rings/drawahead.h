#pragma once
// What a mode screen draws ahead after each presentation, and the store it is
// drawn into: the other three gaps at the level shown, and all four at
// each level one step away, in that order.
#include "core/gap.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "ui/rings/ringstore.h"

#include <QList>
#include <QSize>
#include <array>
#include <optional>

class QWidget;

namespace ui {

class DrawAhead {
public:
    DrawAhead(const QWidget* window, QThreadPool& worker) : m_window(window), m_store(worker) {}

    RingStore* store() { return &m_store; }
    // After the ring of `gap` was shown at `level` in `box`, at these
    // settings, for a display of this light.
    void prepareAfter(const core::Settings& settings, int level, const core::Box& box, core::Gap gap,
                      const images::DisplayLight& light);
    // The display's light has changed since: what was drawn for the old one
    // is let go, and the rings around the last presentation, whose ring of
    // `shown` is on the screen, are drawn anew.
    void relight(const images::DisplayLight& light, core::Gap shown);
    // Whether the ring of this level and gap, at the settings of the
    // last presentation, is kept drawn.
    bool isPrepared(int level, core::Gap gap) const;
    void stop() { m_store.stop(); }
    void prepareNow() { m_store.prepareNow(); } // for tests

private:
    // What the rings around a presentation depend on.
    struct Around {
        core::Settings settings;
        int level;
        QSize window;
        qreal dpr;
        double dpi;
        images::DisplayLight light;
        bool operator==(const Around&) const = default;
    };
    RingKey key(const Around& around, const core::Box& box, core::Gap gap) const;
    RingKey key(const Around& around, int level, core::Gap gap) const;

    const QWidget* m_window;
    std::optional<Around> m_around; // of the last presentation
    core::Box m_box{};              // of the ring it showed
    // The rings around it, worked out again only when it changes: the four
    // gaps at its level, and those at each level one step away.
    std::array<std::optional<RingKey>, 4> m_level; // in the order of core::kGaps
    QList<RingKey> m_nextLevels;
    RingStore m_store;
};

} // namespace ui
