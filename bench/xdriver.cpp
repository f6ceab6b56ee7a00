/*
 * Sends fake input to an X display and times the answer, as changed pixels or as a bell. The
 * constructor opens the connection the methods share and asks for bell events on it. To time a
 * change, take raw() of the region, start a stopwatch, act, then call waitForChange(); before
 * timing a bell, call dropEvents() so that an old one isn't counted.
 */
#include "xdriver.h"

#include "xdisplay.h"

#include <QThread>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <iterator>

namespace bench {

XScreen::XScreen(const QString& display) : m_dpy(XOpenDisplay(display.toLatin1().constData()))
{
    // The program beeps with every ring it shows: XKB tells every client that asks.
    int major = XkbMajorVersion, minor = XkbMinorVersion, error = 0;
    if (m_dpy && XkbQueryExtension(m_dpy, nullptr, &m_xkbEvent, &error, &major, &minor))
        XkbSelectEvents(m_dpy, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
}

XScreen::~XScreen()
{
    if (m_dpy)
        XCloseDisplay(m_dpy);
}

QImage XScreen::grab(const QRect& r) const { return e2e::readImage(m_dpy, DefaultRootWindow(m_dpy), r); }

QByteArray XScreen::raw(const QRect& r) const
{
    XImage* x = XGetImage(m_dpy, DefaultRootWindow(m_dpy), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
                          AllPlanes, ZPixmap);
    // The copy takes in each row's padding and must be made before XDestroyImage frees the pixels.
    QByteArray bytes(x->data, x->bytes_per_line * x->height);
    XDestroyImage(x);
    return bytes;
}

void XScreen::click(QPoint p) const
{
    XTestFakeMotionEvent(m_dpy, -1, p.x(), p.y(), 0);
    XTestFakeButtonEvent(m_dpy, 1, True, 0);
    XTestFakeButtonEvent(m_dpy, 1, False, 0);
    XFlush(m_dpy);
}

void XScreen::keys(std::initializer_list<const char*> names) const
{
    for (const char* name : names)
        XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, XStringToKeysym(name)), True, 0);
    for (auto it = std::rbegin(names); it != std::rend(names); ++it)
        XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, XStringToKeysym(*it)), False, 0);
    XFlush(m_dpy);
}

void XScreen::typeInto(QPoint box, const QString& text) const
{
    click(box);
    keys({"Control_L", "a"});
    for (QChar c : text) {
        // XStringToKeysym knows the full stop only by name, while a digit is its own name.
        const QByteArray name = c == u'.' ? QByteArrayLiteral("period") : QString(c).toLatin1();
        keys({name.constData()});
    }
}

double XScreen::waitForChange(const QRect& region, const QByteArray& before, const Stopwatch& since,
                              double timeoutMs) const
{
    while (msSince(since) < timeoutMs) {
        // The clock is read after the grab, so the time includes the readback.
        if (raw(region) != before)
            return msSince(since);
        QThread::usleep(100);
    }
    return -1;
}

double XScreen::waitForBell(const Stopwatch& since, double timeoutMs) const
{
    while (msSince(since) < timeoutMs) {
        // XPending keeps XNextEvent from blocking past the timeout; events other than bells are
        // thrown away.
        while (XPending(m_dpy)) {
            XEvent event;
            XNextEvent(m_dpy, &event);
            if (event.type == m_xkbEvent && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
                return msSince(since);
        }
        QThread::usleep(100);
    }
    return -1;
}

void XScreen::dropEvents() const
{
    // Waits for the server to handle the requests sent so far, so that their events are queued;
    // False leaves them for the loop.
    XSync(m_dpy, False);
    while (XPending(m_dpy)) {
        XEvent event;
        XNextEvent(m_dpy, &event);
    }
}

} // namespace bench
