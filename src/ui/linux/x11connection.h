#pragma once
// The program's X connection, as Qt's xcb platform holds it, and the few
// requests the X11 window system makes through it.
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace ui::x11 {

// The X connection; none where the program runs on another platform (Wayland).
xcb_connection_t* connection();
xcb_window_t root(xcb_connection_t* c);

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T>
Reply<T> reply(T* answer)
{
    return Reply<T>(answer, &std::free);
}

// The atom of `name`; with `onlyIfExists`, none where the server has never
// heard of it (then no window carries a property of that name). Called on
// the GUI thread.
xcb_atom_t atom(xcb_connection_t* c, const char* name, bool onlyIfExists = false);

// The property's 32-bit values, or none.
std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

} // namespace ui::x11
