// The window system of a Linux desktop: under X11 the X server is asked what
// Qt does not tell; on Wayland nothing is. The session's own services keep
// the screen awake on both.
#include "ui/linux/sessionholds.h"
#include "ui/linux/x11connection.h"
#include "ui/linux/x11framewatch.h"
#include "ui/linux/x11profiles.h"
#include "ui/platform/windowsystem.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>
#include <xcb/screensaver.h>

namespace ui {
namespace {

using x11::atom;
using x11::cardinals;

xcb_connection_t* x11() { return x11::connection(); }

QMargins currentFrame(const QWidget* window);

bool hasWindowManager(xcb_connection_t* c)
{
    return !cardinals(c, x11::root(c), atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
}

// Asks the window manager for the frame it will draw around `window`
// (_NET_REQUEST_FRAME_EXTENTS). It answers by setting _NET_FRAME_EXTENTS,
// usually within a millisecond (openbox, xfwm4, mutter once started).
void requestFrame(xcb_connection_t* c, QWidget* window)
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window->winId());
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, x11::root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
}

// The frame drawn around another of the program's shown windows, all of them
// normal windows: the frame the window manager will draw around this one.
QMargins otherWindowsFrame(const QWidget* window)
{
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible())
            if (const QMargins drawn = currentFrame(other); !drawn.isNull())
                return drawn;
    return {};
}

// The frame the window manager has drawn around a window, or has said it
// will draw; nothing while it has said neither.
std::optional<QMargins> frameExtents(const QWidget* window)
{
    xcb_connection_t* c = x11();
    if (!c)
        return std::nullopt;
    const std::vector<uint32_t> v =
        cardinals(c, static_cast<xcb_window_t>(window->winId()), atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (v.size() != 4) // left, right, top, bottom, in device pixels
        return std::nullopt;
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

QMargins currentFrame(const QWidget* window) { return frameExtents(window).value_or(QMargins()); }

// Whether a compositing manager runs on the X server (it owns _NET_WM_CM_S0).
bool compositing(xcb_connection_t* c)
{
    const auto owner =
        x11::reply(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, "_NET_WM_CM_S0")), nullptr));
    return owner && owner->owner != XCB_NONE;
}

// GNOME's mutter (43, Debian 12) as an X11 compositing manager can lose a
// window's first paint for good. It reads a newly mapped window's pixmap when
// told of the damage the mapping did, and clears that damage only after its
// next frame. A paint that lands in between falls inside the damage already
// reported (XDamage reports a bounding box only when it grows) and is cleared
// unseen: the window stays black on the screen, but for later small updates
// such as the text box's caret, for as long as one waits. Traced with the
// program slowed (a sanitizer build, every core busy): in the black runs the
// program's first whole-window PutImage came 15 to 40 ms after mutter's read
// and before its clear; in the others, before the read. Mutter sends no sync
// request at a window's first mapping, so the sync protocol plays no part.
// A whole-window paint after mutter's clear is reported afresh (or grows a
// smaller reported box) and is shown. So under a compositing manager a window
// paints itself whole again a little after its first paint, and twice more
// later for a machine slower still: three repaints of a window when it opens.
// One filter on the application sees the first paint of every window, the
// screens' and the message boxes' alike.
class RepaintAfterFirstPaint : public QObject {
public:
    RepaintAfterFirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || m_painted.contains(window))
            return false;
        m_painted.insert(window);
        connect(window, &QObject::destroyed, this, [this](QObject* gone) { m_painted.remove(gone); });
        // Asked once the first paint is on its way, which it does not hold up.
        QTimer::singleShot(0, window, [window] {
            if (xcb_connection_t* c = x11(); c && compositing(c)) {
                // The compositor's time, not the screens' clock: only a real X
                // server with a compositing manager sees these, never a widget test.
                for (int ms : {250, 1000, 4000})
                    QTimer::singleShot(ms, window, [window] { window->update(); });
            }
        });
        return false;
    }

private:
    QSet<const QObject*> m_painted; // windows seen painted
};

// KDE's kwin (5.27) never answers a request for a frame: it sets the extents
// only once it frames the window, after it is shown. A window manager that
// has let a request go unanswered is not asked again.
class X11Frames : public WindowFrames {
public:
    bool placesWindows() const override { return x11() != nullptr; }
    void askFrame(QWidget* window) override
    {
        xcb_connection_t* c = x11();
        m_asked = c && m_framesAnswered && hasWindowManager(c) ? window : nullptr;
        if (m_asked)
            requestFrame(c, window);
    }
    // Without a window manager, the frame of other windows is none.
    std::optional<QMargins> expectedFrame(QWidget* window) override
    {
        if (window != m_asked)
            return otherWindowsFrame(window);
        return frameExtents(window);
    }
    void frameUnanswered() override
    {
        m_framesAnswered = false;
        m_asked = nullptr;
    }
    QMargins frame(QWidget* window) const override { return currentFrame(window); }
    void watchFrame(QWidget* window, std::function<void()> changed) override
    {
        if (!x11())
            return;
        if (!m_frameWatch)
            m_frameWatch = std::make_unique<x11::FrameWatch>();
        const auto id = static_cast<xcb_window_t>(window->winId());
        unwatchFrame(window);
        // The widget may go before the X server tells that its window has.
        m_watched.insert(
            window, {id, QObject::connect(window, &QObject::destroyed, m_frameWatch.get(), [this, id](QObject* gone) {
                         m_frameWatch->unwatch(id);
                         m_watched.remove(gone);
                     })});
        m_frameWatch->watch(id, std::move(changed));
    }
    void unwatchFrame(QWidget* window) override
    {
        const auto found = m_watched.constFind(window);
        if (found == m_watched.cend())
            return;
        QObject::disconnect(found->gone);
        m_frameWatch->unwatch(found->id);
        m_watched.erase(found);
    }
    void keepAbove(QWidget* window, QWidget* owner) override
    {
        xcb_connection_t* c = x11();
        if (!c || !owner)
            return;
        const auto id = static_cast<xcb_window_t>(window->winId());
        const auto ownerId = static_cast<xcb_window_t>(owner->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
        xcb_flush(c);
    }
    void showFirstPaints() override
    {
        if (x11() && !m_repaints)
            m_repaints = std::make_unique<RepaintAfterFirstPaint>();
    }

private:
    bool m_framesAnswered = true; // until a request for a frame goes unanswered
    QPointer<QWidget> m_asked;    // the window whose frame was asked for last, if it was
    std::unique_ptr<RepaintAfterFirstPaint> m_repaints;
    std::unique_ptr<x11::FrameWatch> m_frameWatch; // from the first window watched
    struct Watched {
        xcb_window_t id;
        QMetaObject::Connection gone;
    };
    QHash<const QObject*, Watched> m_watched;
};

// The X server's screen-saver extension, and the desktop session's holds
// over D-Bus beside it: a Wayland session, or a desktop whose locker ignores
// the extension, hears only the latter.
class X11ScreenSaver : public ScreenSaver {
public:
    void keepAwake(QWidget* window) override
    {
        suspend(true);
        m_session.take(window);
    }
    void letSleep() override
    {
        suspend(false);
        m_session.drop();
    }

private:
    static void suspend(bool awake)
    {
        xcb_connection_t* c = x11();
        if (!c)
            return;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_screensaver_id);
        if (!extension || !extension->present)
            return;
        // The server counts suspensions per client: one taken, one let go.
        xcb_screensaver_suspend(c, awake ? 1 : 0);
        xcb_flush(c);
    }

    SessionHolds m_session;
};

class X11Profiles : public DisplayProfiles {
public:
    QByteArray displayProfile(const QScreen* screen, qsizetype limit) const override
    {
        xcb_connection_t* c = x11();
        return c && screen ? x11::displayProfile(c, screen, limit) : QByteArray();
    }
    void watchDisplayProfiles(std::function<void()> changed) override
    {
        if (x11())
            m_profileWatch = x11::watchDisplayProfiles(std::move(changed));
    }

private:
    std::unique_ptr<QObject> m_profileWatch; // while the program watches the profiles
};

} // namespace

std::unique_ptr<WindowSystem> makeWindowSystem()
{
    return std::make_unique<WindowSystemOf<X11Frames, X11ScreenSaver, X11Profiles>>();
}

} // namespace ui
