#pragma once
// A connection of a watch's own to the display Qt's connection was made to,
// read when the server has sent something: Qt's connection carries no
// filter, so the program's clicks and paints pay nothing for a watch, and
// nothing is asked over and over.
#include "ui/linux/x11connection.h"

#include <QObject>
#include <functional>
#include <xcb/xcb.h>

namespace ui::x11 {

class OwnConnection : public QObject {
public:
    // `readable` is called each time events have arrived, to take them with next().
    explicit OwnConnection(std::function<void()> readable);
    ~OwnConnection() override;
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    // None where the display cannot be reached.
    xcb_connection_t* get() const { return m_connection; }
    // The root window of the display's default screen.
    xcb_window_t root() const { return m_root; }
    // The next event that has arrived; none once all are taken.
    Reply<xcb_generic_event_t> next() const { return reply(xcb_poll_for_event(m_connection)); }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

} // namespace ui::x11
