#pragma once
// What the program needs from the desktop beyond Qt, in three concerns, each
// a seam of its own that tests fake apart:
// - the windows' frames: whether the program may place its windows at all,
//   the frame a window manager draws around a window, keeping a window above
//   its owner, and getting a window's first paint onto the screen under a
//   compositor;
// - the screen saver, kept off while rings are shown;
// - the colour profile the desktop gives each monitor.
// Each system's room has its own (ui/linux: the X server and the desktop
// session's services; ui/windows: Win32); Qt's alone (windowsystem_qt.cpp)
// knows only the screens' geometry.
#include <QByteArray>
#include <QMargins>
#include <functional>
#include <memory>
#include <optional>

class QScreen;
class QWidget;

namespace ui {

class WindowFrames {
public:
    virtual ~WindowFrames() = default;
    // False where a compositor places every window (Wayland).
    virtual bool placesWindows() const = 0;
    // Asks, before `window` is shown, for the frame that will be drawn around
    // it. The answer comes later, if at all: the program goes on meanwhile.
    virtual void askFrame(QWidget* window) = 0;
    // The frame, in device pixels, that will be drawn around `window` once it
    // is shown: none where there is none; nothing while the answer is awaited.
    virtual std::optional<QMargins> expectedFrame(QWidget* window) = 0;
    // An answer awaited did not come in time: from now on nothing is asked,
    // and the frame drawn around another window stands for the answer.
    virtual void frameUnanswered() = 0;
    // The frame drawn around `window` now that it is shown, in device pixels;
    // none if not known (yet).
    virtual QMargins frame(QWidget* window) const = 0;
    // From now on, until unwatchFrame or `window` goes, `changed` is called
    // whenever the frame `window` has or will have may have been told or
    // changed: heard from the window system's events (under X11
    // _NET_FRAME_EXTENTS set on it, or the window framed or moved), never by
    // asking over and over. One watcher a window; a later call replaces it.
    virtual void watchFrame(QWidget* window, std::function<void()> changed) = 0;
    virtual void unwatchFrame(QWidget* window) = 0;
    // After `window` is shown: the window manager keeps it above `owner`
    // (WM_TRANSIENT_FOR), as a normal window and not a dialog, so that no
    // desktop pins it to the owner's title bar. Qt sets this for dialogs only;
    // on Wayland the owner widget already tells the compositor.
    virtual void keepAbove(QWidget* window, QWidget* owner) = 0;
    // From now on, whatever a compositor needs so that what each of the
    // program's windows first paints reaches the screen.
    virtual void showFirstPaints() = 0;
};

class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    // From now on, while rings are shown in `window`, neither the display nor
    // the desktop session blanks the screen, starts a screen saver or locks
    // for idleness. The system lets go by itself if the program ends without
    // saying so.
    virtual void keepAwake(QWidget* window) = 0;
    // The screen may sleep for idleness again.
    virtual void letSleep() = 0;
};

class DisplayProfiles {
public:
    virtual ~DisplayProfiles() = default;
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
    virtual void watchDisplayProfiles(std::function<void()> changed) = 0;
};

// The window system of the platform the program runs on, one for the
// program's life: main() makes it and hands its parts to the application.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual WindowFrames& frames() = 0;
    virtual ScreenSaver& screenSaver() = 0;
    virtual DisplayProfiles& profiles() = 0;
};

std::unique_ptr<WindowSystem> makeWindowSystem();

// A window system of one part for each concern.
template <typename Frames, typename Saver, typename Profiles>
class WindowSystemOf final : public WindowSystem {
public:
    WindowFrames& frames() override { return m_frames; }
    ScreenSaver& screenSaver() override { return m_screenSaver; }
    DisplayProfiles& profiles() override { return m_profiles; }

private:
    Frames m_frames;
    Saver m_screenSaver;
    Profiles m_profiles;
};

} // namespace ui
