#include "ui/linux/x11connection.h"

#include <QGuiApplication>
#include <QHash>
#include <cstring>

namespace ui::x11 {

xcb_connection_t* connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t atom(xcb_connection_t* c, const char* name, bool onlyIfExists)
{
    // An atom is the server's, the same on each connection to it, and is never
    // taken back while it runs: each name is asked once. A name the server has
    // not heard of yet is asked again, since a client may intern it at any time.
    static QHash<QByteArray, xcb_atom_t> known; // the program's one X server
    const QByteArray key(name);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    const auto answer = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExists ? 1 : 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    const xcb_atom_t atom = answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (atom != XCB_ATOM_NONE)
        known.insert(key, atom);
    return atom;
}

std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const auto answer =
        reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 16), nullptr));
    if (!answer || answer->format != 32)
        return {};
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(answer.get()));
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(answer.get()) / 4);
}

} // namespace ui::x11
