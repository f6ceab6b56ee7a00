#pragma once
// Where windows open. "Centred on the screen" means the whole window, frame
// and title bar included, centred in the available area of a monitor. Under
// X11 the frame is known only once a window manager has framed the window, so
// it is asked for before the window is shown (_NET_REQUEST_FRAME_EXTENTS) and
// the window opens in its place, without a jump. On Wayland the compositor
// places windows and nothing is attempted.
class QScreen;
class QWidget;


namespace ui {

class WindowSystem;

// Before `window` is shown: centred on `screen`.
void centreOn(QWidget* window, QScreen* screen, const WindowSystem& windows);

// Before `window` is shown: left where the platform puts new windows when
// `screen` is the primary monitor, else at the top left of `screen`.
void keepOn(QWidget* window, QScreen* screen, const WindowSystem& windows);

// After `window` is shown: the window manager keeps it above `owner`
// (WM_TRANSIENT_FOR), as a normal window and not a dialog, so that no desktop
// pins it to the owner's title bar. Qt sets this for dialogs only; on Wayland
// the owner widget already tells the compositor.
void keepAbove(QWidget* window, QWidget* owner, const WindowSystem& windows);

} // namespace ui
