#pragma once
// Where windows open. "Centred on the screen" means the whole window, frame
// and title bar included, centred in the available area of a monitor. Under
// X11 the frame is known only once a window manager has framed the window, so
// it is asked for before the window is shown (_NET_REQUEST_FRAME_EXTENTS),
// and the window is shown in its place once the answer has come, without a
// jump. The program goes on meanwhile: nothing waits on the interactive
// thread. On Wayland the compositor places windows and nothing is attempted.
#include <functional>

class QScreen;
class QWidget;

namespace ui {

class Clock;
class WindowFrames;

// Places `window`, not shown yet, and then calls `placed`, which shows it: at
// once where its frame is known, else on `clock`'s timer once the window
// manager has said it, or after a fifth of a second without an answer. If
// the window goes first, `placed` is never called.
//
// Centred on `screen`, and centred again once framed if the frame differs
// from the one expected.
void centreOn(QWidget* window, QScreen* screen, WindowFrames& windows, Clock& clock, std::function<void()> placed = {});

// Left where the platform puts new windows when `screen` is the primary
// monitor, else at the top left of `screen`.
void keepOn(QWidget* window, QScreen* screen, WindowFrames& windows, Clock& clock, std::function<void()> placed = {});

} // namespace ui
