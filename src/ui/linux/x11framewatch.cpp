/*
 * Keeps one callback for each watched window and runs it when the server reports a change to that
 * window's frame, place or parent. watch() stores the callback and selects the events, and read()
 * first gathers the windows concerned, then calls back. Without a connection nothing is stored,
 * and watch() and unwatch() do nothing.
 */
#include "ui/linux/x11framewatch.h"

namespace ui::x11 {

FrameWatch::FrameWatch()
{
    // Made if the server has no such atom yet, so a window manager that starts later uses the same
    // number.
    if (m_x.get())
        m_frameExtents = atom(m_x.get(), "_NET_FRAME_EXTENTS");
}

void FrameWatch::watch(xcb_window_t window, std::function<void()> changed)
{
    if (!m_x.get())
        return;
    // Watching a window again replaces its callback.
    m_watchers.insert(window, std::move(changed));
    // This connection's own selection on the window: what Qt asked for stays as it is.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_x.get(), window, XCB_CW_EVENT_MASK, &mask);
    // Answered once the server has made the selection: no later event is missed.
    reply(xcb_get_input_focus_reply(m_x.get(), xcb_get_input_focus(m_x.get()), nullptr));
}

void FrameWatch::unwatch(xcb_window_t window)
{
    // A destroyed window has already left the table in read(), so no request is sent for it.
    if (!m_x.get() || !m_watchers.remove(window))
        return;
    const uint32_t none = 0;
    xcb_change_window_attributes(m_x.get(), window, XCB_CW_EVENT_MASK, &none);
    xcb_flush(m_x.get());
}

void FrameWatch::read()
{
    QList<xcb_window_t> told;
    while (const auto event = m_x.next()) {
        xcb_window_t window = XCB_WINDOW_NONE;
        // The top bit marks an event sent by another client, as a window manager's synthetic
        // ConfigureNotify is; masked off, both kinds count.
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->atom == m_frameExtents)
                window = notify->window;
            break;
        }
        case XCB_CONFIGURE_NOTIFY:
            window = reinterpret_cast<const xcb_configure_notify_event_t*>(event.get())->window;
            break;
        case XCB_REPARENT_NOTIFY:
            window = reinterpret_cast<const xcb_reparent_notify_event_t*>(event.get())->window;
            break;
        case XCB_MAP_NOTIFY:
            window = reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window;
            break;
        case XCB_DESTROY_NOTIFY:
            m_watchers.remove(reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window);
            break;
        default:
            break;
        }
        if (window != XCB_WINDOW_NONE && m_watchers.contains(window) && !told.contains(window))
            told.append(window);
    }
    // Once for each window, after the events read together: a watcher may unwatch.
    for (xcb_window_t window : told) {
        const auto found = m_watchers.constFind(window);
        if (found != m_watchers.cend()) {
            // A copy, because unwatch() from inside the callback would destroy the stored function
            // while it runs.
            const std::function<void()> changed = *found;
            changed();
        }
    }
}

} // namespace ui::x11
