/*
 * Opens a further connection to the default display and runs the callback when its socket turns
 * readable. If connecting fails, get() stays null and no notifier exists, so the callback never
 * runs.
 */
#include "ui/linux/x11ownconnection.h"

#include <QSocketNotifier>

namespace ui::x11 {

OwnConnection::OwnConnection(std::function<void()> readable)
{
    int screen = 0;
    m_connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(m_connection)) {
        // xcb returns an object even on failure, and it must still be released.
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    auto* notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, readable = std::move(readable)] {
        readable();
        // A closed socket stays readable and would fire without end.
        if (xcb_connection_has_error(m_connection)) // the server has gone: nothing more to tell
            notifier->setEnabled(false);
    });
}

OwnConnection::~OwnConnection()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

} // namespace ui::x11
