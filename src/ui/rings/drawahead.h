#pragma once
// What a mode screen draws ahead after each presentation, and the store it is
// drawn into: the other three directions at the level shown, and all four at
// each level one step away, in that order.
#include "core/settings.h"
#include "ui/rings/ringstore.h"

#include <QList>
#include <QSize>
#include <optional>

class QWidget;

namespace ui {

class DrawAhead {
public:
    DrawAhead(const QWidget* window, QThreadPool& worker) : m_window(window), m_store(worker) {}

    RingStore* store() { return &m_store; }
    // After the ring of `direction` was shown at `level`, at these settings,
    // for a display of this light.
    void prepareAfter(const core::Settings& settings, int level, int direction, const images::DisplayLight& light);
    // The display's light has changed since: what was drawn for the old one
    // is let go, and the rings around the last presentation are drawn anew.
    void relight(const images::DisplayLight& light);
    // Whether the ring of this level and direction, at the settings of the
    // last presentation, is kept drawn.
    bool isPrepared(int level, int direction) const;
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
    RingKey key(const Around& around, int level, int direction) const;

    const QWidget* m_window;
    std::optional<Around> m_around; // of the last presentation
    int m_direction = 0;            // of the ring it showed
    // The rings around it, worked out again only when it changes: the four
    // directions at its level, then at each level one step away.
    QList<RingKey> m_keys;
    RingStore m_store;
};

} // namespace ui
