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

class Clock;
class WindowFrames;

// Before `window` is shown: centred on `screen`, and centred again on
// `clock`'s timer once framed if the frame differs from the one expected.
void centreOn(QWidget* window, QScreen* screen, WindowFrames& windows, Clock& clock);

// Before `window` is shown: left where the platform puts new windows when
// `screen` is the primary monitor, else at the top left of `screen`.
void keepOn(QWidget* window, QScreen* screen, WindowFrames& windows);

} // namespace ui
