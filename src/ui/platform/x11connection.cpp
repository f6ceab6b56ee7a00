/*
 * Atoms and window properties are asked in blocking round trips on the connection Qt holds; a
 * failed request comes back as no atom or an empty list.
 */
#include "ui/platform/x11connection.h"

#include <QGuiApplication>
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
    const auto answer = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExists ? 1 : 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const auto answer =
        reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 16), nullptr));
    // A missing property answers with format 0 and ends here; one of another type than asked comes
    // without a value and gives an empty list below.
    if (!answer || answer->format != 32)
        return {};
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(answer.get()));
    // The length is in bytes: a frame's four extents are 16 bytes, and 16 / 4 gives four values.
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(answer.get()) / 4);
}

} // namespace ui::x11
