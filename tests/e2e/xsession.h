#pragma once
// The built program in a real X server: an Xvfb of the test's own, the
// program started in it, its windows found and clicked and the screen read
// through the test's own X connection (xdisplay.h), xdotool for typing
// and for moving a window.
#include "controls.h"
#include "xdisplay.h"

#include <QHash>
#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace e2e {

// The environment a program meets on a plain desktop: this display, no Qt
// settings of the test's own, a UTF-8 locale, and a runtime folder if given.
QProcessEnvironment cleanEnvironment(const QString& display, const QString& runtimeDir = {});

// A process that leads a process group of its own, with everything it starts
// (a D-Bus session, the accessibility bus a toolkit activates on it): end()
// and the destructor end the whole group, even once the leader has gone.
class ProcessGroup : public QProcess {
public:
    ProcessGroup();
    ~ProcessGroup() override;
    void end(); // asked first, then killed

private:
    qint64 m_group = 0; // the leader's process id, kept after it ends
};

class XServer {
public:
    explicit XServer(QSize screen = QSize(1920, 1080));
    ~XServer();
    bool ok() const { return m_ok; }
    QString display() const { return m_display; }
    QSize size() const { return m_size; }
    const XDisplay& connection() const { return *m_connection; }

    enum class WindowManager { Openbox, Mutter, Kwin, Xfwm4 };
    // A window manager on this display, ready once it frames a new window:
    // openbox; GNOME's mutter, which announces itself on the root window well
    // before it manages windows; KDE's kwin and Xfce's xfwm4, without
    // compositing, as on a machine without a GPU. The last three each in a
    // D-Bus session of its own.
    bool startWindowManager(WindowManager wm = WindowManager::Openbox);
    // Splits the one screen into RandR monitors, the first the primary (needs a
    // client connected, such as the window manager, or Xvfb drops them), each
    // of the size in millimetres given, else at 96 dpi.
    bool splitMonitors(const QList<QRect>& monitors, const QList<QSize>& millimetres = {});
    // One monitor of those, set anew (as a monitor plugged in or switched to
    // another resolution), or removed (unplugged).
    bool setMonitor(int index, const QRect& monitor, QSize millimetres = {});
    bool removeMonitor(int index);

private:
    QProcess m_xvfb;
    ProcessGroup m_wm;
    QString m_display;
    QSize m_size;
    std::unique_ptr<XDisplay> m_connection;
    bool m_ok = false;
};

// A Wayland compositor nested in a window of the X server, so that XTest
// and the screen's pixels still reach what Wayland clients show: weston
// through its x11 backend, or GNOME's mutter, as the compositor of GNOME's
// Wayland session, in a D-Bus session of its own.
class Compositor {
public:
    enum class Kind { Weston, Mutter, Kwin };
    explicit Compositor(const XServer& x, Kind kind = Kind::Weston); // ends with the object, its group and all
    bool ok() const { return m_ok; }
    QString socket() const { return m_runtime.filePath(QStringLiteral("wayland-tavimora")); } // for WAYLAND_DISPLAY

private:
    QTemporaryDir m_runtime;
    ProcessGroup m_process;
    bool m_ok = false;
};

// The decoration Qt's Wayland plugin draws around a window when the
// compositor leaves it to the client: what it may cover around the client
// area, and where its close box lies from the client area's top right.
constexpr QMargins kWaylandDecoration{8, 40, 8, 8};
constexpr QPoint kWaylandCloseBox{-13, -16};

class Program {
public:
    // `scale` is the device pixel ratio the program is started with. With
    // WAYLAND_DISPLAY in `environment` its windows are Wayland surfaces, which
    // only `origin` finds.
    explicit Program(const XServer& x, double scale = 1.0, const QHash<QString, QString>& environment = {});
    ~Program();

    bool started() const { return m_started; }
    qint64 pid() const { return m_process.processId(); }
    double scale() const { return m_scale; }

    // The client area of the visible window with this caption, in screen
    // pixels, once it has been painted (one of the program's screens has shown
    // its colours); empty if there is none by the deadline.
    QRect window(const QString& caption, int timeoutMs = 5000) const;
    // The top left of a window's client area, found in a screenshot by a
    // control filled with a colour of its own; null if it does not show.
    QPoint origin(const QString& screen, const QString& control, QRgb fill, int timeoutMs = 5000) const;
    QList<QString> visibleWindows() const; // captions of the visible top-level windows
    // The whole window with the frame a window manager drew around it.
    QRect frame(const QString& caption) const;
    void moveWindow(const QString& caption, QPoint frameTopLeft) const;
    QString windowId(const QString& caption) const;
    // A property of the window as xprop prints it ("WM_TRANSIENT_FOR(WINDOW): window id # 0x…").
    QString property(const QString& caption, const QString& name) const;

    // A point of a window given in twips from its top left; a control's place and its centre.
    QPoint at(const QRect& window, double twipsX, double twipsY) const;
    QRect area(const QRect& window, const Place& place) const;
    QPoint centreOf(const QRect& window, const Place& place) const;

    void click(QPoint screen) const;
    void key(const QString& keys) const;  // to the window with the focus, in xdotool's names
    void type(const QString& text) const; // likewise
    // Clicks a text box of the window with this caption, waits until the
    // window has the keyboard, selects all and types.
    void typeInto(const QString& caption, QPoint screen, const QString& text) const;
    bool hasFocus(const QString& caption) const; // the keyboard's focus is on this window
    bool waitForFocus(const QString& caption) const;
    void closeBox(const QString& caption) const; // WM_DELETE_WINDOW, as a window manager sends it
    // Whether the program has handled every click and key sent before, as
    // the window with this caption answers pings from its event loop: the
    // positive sign a test waits for before it checks that nothing happened.
    bool sync(const QString& caption) const;
    QImage screenshot() const; // what the screen shows
    // What the program drew into the window with this caption, whether or not
    // a compositor shows it; null if there is no such window.
    QImage drawn(const QString& caption) const;

    void pause(bool paused) const; // stops or continues the process, as a busy machine does

    // Exit code, or -1 when the program is still running after `timeoutMs`.
    int waitForExit(int timeoutMs = 5000);

private:
    int xdotool(const QStringList& args) const;
    int wmMessage(const QString& message, const QString& caption) const;
    bool painted(const QString& caption, const QRect& window) const;

    const XServer& m_x;
    double m_scale;
    QTemporaryDir m_runtime;
    QProcess m_process;
    bool m_started = false;
    bool m_wayland = false;          // its windows are Wayland surfaces
    mutable QSet<QString> m_painted; // windows seen painted, by id
};

} // namespace e2e
