#pragma once
// Hears what a window manager does to the program's windows: a frame told or
// changed (_NET_FRAME_EXTENTS set on a window), and a window framed, moved or
// mapped. Told on a connection of the watch's own (OwnConnection).
#include "ui/linux/x11ownconnection.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <xcb/xcb.h>

namespace ui::x11 {

class FrameWatch : public QObject {
public:
    FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // From now on `changed` is called for each such event on `window`, until
    // unwatch() or the window is destroyed. Once this returns, the server
    // sends this watch every later event of the window.
    void watch(xcb_window_t window, std::function<void()> changed);
    void unwatch(xcb_window_t window);

private:
    void read();

    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
    QHash<xcb_window_t, std::function<void()>> m_watchers;
    OwnConnection m_x{[this] { read(); }}; // last: no read before the rest is made
};

} // namespace ui::x11
