#pragma once
// What a mode screen draws ahead after each presentation, and the store it is
// drawn into: the other three directions at the level shown, and all four at
// each level one step away, in that order.
#include "core/geometry.h"
#include "core/settings.h"
#include "ui/rings/ringstore.h"

#include <optional>

class QWidget;

namespace ui {

class DrawAhead {
public:
    DrawAhead(const QWidget* window, QThreadPool& worker) : m_window(window), m_store(worker) {}

    RingStore* store() { return &m_store; }
    // After the ring of `direction` was shown at `level` in `box`, at these settings.
    void prepareAfter(const core::Settings& settings, int level, const core::Box& box, int direction);
    // Whether the ring of this level and direction, at the settings of the
    // last presentation, is kept drawn.
    bool isPrepared(int level, int direction) const;
    void stop() { m_store.stop(); }
    void prepareNow() { m_store.prepareNow(); } // for tests

private:
    RingKey key(const core::Box& box, int direction) const;

    const QWidget* m_window;
    std::optional<core::Settings> m_settings; // of the last presentation
    RingStore m_store;
};

} // namespace ui
