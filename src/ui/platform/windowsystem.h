#pragma once
// What placing windows needs from the desktop beyond Qt: whether the program
// may place its windows at all, the frame a window manager will draw around a
// window, keeping a window above its owner, and getting a window's first
// paint onto the screen under a compositor; keeping the screen awake; and the
// colour profile the desktop gives each monitor.
// Under X11 these are asked of the X server; elsewhere (Wayland, and builds
// without X11 such as a Windows or macOS build) Qt's screen geometry is all
// there is.
#include <QByteArray>
#include <QMargins>
#include <functional>
#include <memory>

class QScreen;
class QWidget;

namespace ui {

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // False where a compositor places every window (Wayland).
    virtual bool placesWindows() const = 0;
    // The frame, in device pixels, that will be drawn around `window` once it
    // is shown, asked before it is; none if there is none or it is not known yet.
    virtual QMargins expectedFrame(QWidget* window) const = 0;
    // The frame drawn around `window` now that it is shown, in device pixels;
    // none if not known (yet).
    virtual QMargins frame(QWidget* window) const = 0;
    // After `window` is shown: the window manager keeps it above `owner`
    // (WM_TRANSIENT_FOR), as a normal window and not a dialog, so that no
    // desktop pins it to the owner's title bar. Qt sets this for dialogs only;
    // on Wayland the owner widget already tells the compositor.
    virtual void keepAbove(QWidget* window, QWidget* owner) const = 0;
    // From now on, whatever a compositor needs so that what each of the
    // program's windows first paints reaches the screen.
    virtual void showFirstPaints() const = 0;
    // While `awake`, the display's own screen saver and power saving stay
    // off for idleness (X11's screen-saver extension); the server lets go by
    // itself if the program ends without saying so.
    virtual void keepScreenAwake(bool awake) const = 0;
    // The ICC profile the desktop gives the monitor `screen`, as it is; empty
    // where it gives none, where it is not a profile's type and format, or
    // where it is longer than `limit` bytes (then never read). X11: the
    // monitor's RandR output's _ICC_PROFILE, else the root window's
    // _ICC_PROFILE (the first monitor) or _ICC_PROFILE_n (the monitor n in
    // Xinerama's order), as colord and calibration tools set them.
    virtual QByteArray displayProfile(const QScreen* screen, qsizetype limit) const = 0;
    // From now on, `changed` is called whenever a monitor's profile may have
    // changed: from the window system's events, never by polling. One
    // watcher at a time: a later call takes the place of an earlier one.
    virtual void watchDisplayProfiles(std::function<void()> changed) const = 0;
};

// The window system of the platform the program runs on, one for the
// program's life: main() makes it and hands it to the application.
std::unique_ptr<WindowSystem> makeWindowSystem();

} // namespace ui
