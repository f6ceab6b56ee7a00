/*
 * Speaks to an X server through Xlib: it copies pixels into images, searches the window tree,
 * reads and sets properties, and plays pointer input. Bells and XDisplay each own one connection,
 * opened in the constructor and closed in the destructor, and null if it could not be opened.
 * Methods that change something on the server end with XSync, so the server has handled the change
 * when they return. A window can vanish between two requests, so the reads answer with an empty or
 * zero value instead of failing loudly.
 */
#include "xdisplay.h"

#include "testapp.h"

#include <QList>
#include <QThread>
#include <QtEndian>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace e2e {
namespace {

// Errors for windows that go while they are read are expected: no abort.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

// The area must lie within the drawable, or XGetImage fails and the result is a null image.
// XDisplay::screen clips its area for that reason, and XDisplay::window passes the window's own
// size.
QImage readImage(Display* display, unsigned long drawable, const QRect& area)
{
    if (!display || area.isEmpty())
        return {};
    XImage* x = XGetImage(display, drawable, area.x(), area.y(), unsigned(area.width()), unsigned(area.height()),
                          AllPlanes, ZPixmap);
    if (!x)
        return {};
    QImage result(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        // Whole 32-bit pixels are copied directly, stepping by bytes_per_line because rows may be
        // padded. Other layouts go through XGetPixel, which is slower but knows them all.
        if (x->bits_per_pixel == 32 && x->byte_order == LSBFirst) {
            const auto* row = reinterpret_cast<const quint32*>(x->data + y * x->bytes_per_line);
            // The top byte of a 24-bit pixel carries no colour, so it is set to opaque: 0x00FFFFC0
            // becomes 0xFFFFFFC0.
            for (int i = 0; i < area.width(); ++i)
                line[i] = 0xFF000000u | row[i];
        } else {
            for (int i = 0; i < area.width(); ++i)
                line[i] = 0xFF000000u | QRgb(XGetPixel(x, i, y));
        }
    }
    XDestroyImage(x);
    return result;
}

Bells::Bells(const QString& display) : m_display(XOpenDisplay(display.toLatin1().constData()))
{
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!m_display || !XkbQueryExtension(m_display, &opcode, &event, &error, &major, &minor))
        return;
    XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // Makes sure that the selection is in force before the constructor returns; a bell rung by
    // another client right afterwards would otherwise be missed.
    XSync(m_display, False);
    // Set last: it stays -1 when the display or the XKB extension is missing, and ok() reads that
    // as not listening.
    m_xkbEvent = event;
}

Bells::~Bells()
{
    if (m_display)
        XCloseDisplay(m_display);
}

// Gives a running total, not the number since the last call, so a caller compares two results. It
// is -1 if the bell cannot be heard.
int Bells::count()
{
    if (!ok())
        return -1;
    XSync(m_display, False); // every bell the server has rung so far is on its way
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        // All XKB events share one event number, so the kind has to be read from xkb_type.
        if (event.type == m_xkbEvent && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
            ++m_count;
    }
    return m_count;
}

XDisplay::XDisplay(const QString& name) : m_display(XOpenDisplay(name.toLatin1().constData()))
{
    // The handler holds for the whole process and outlasts this object. Xlib's default one would
    // end the test at the first error; with this one a failed request shows only in its return
    // value.
    XSetErrorHandler(ignoreErrors);
}

XDisplay::~XDisplay()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QImage XDisplay::screen(const QRect& area) const
{
    if (!m_display)
        return {};
    const int screen = DefaultScreen(m_display);
    const QRect whole(0, 0, DisplayWidth(m_display, screen), DisplayHeight(m_display, screen));
    // Clipped to the screen: on one 1920 pixels wide, an area 100 wide from x = 1900 shrinks to
    // 20. One wholly outside becomes empty and gives a null image.
    return readImage(m_display, RootWindow(m_display, screen), area.isEmpty() ? whole : area & whole);
}

QImage XDisplay::window(unsigned long id) const
{
    XWindowAttributes attributes;
    if (!m_display || !XGetWindowAttributes(m_display, id, &attributes) || attributes.map_state != IsViewable)
        return {};
    return readImage(m_display, id, QRect(0, 0, attributes.width, attributes.height));
}

namespace {

// A window's name as a window manager shows it: _NET_WM_NAME, else WM_NAME.
QString nameOf(Display* display, Window window)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (const Atom property : {XInternAtom(display, "_NET_WM_NAME", False), Atom(XA_WM_NAME)}) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // A missing property also returns Success, but with format 0, so the format decides
        // whether there is a name. The length of 1024 counts 32-bit units, which makes 4096 bytes
        // at most.
        const bool read = XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format,
                                             &items, &after, &data)
                              == Success
                          && data && format == 8;
        QString name;
        if (read)
            name = type == utf8 ? QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(items))
                                : QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(items));
        if (data)
            XFree(data);
        if (read)
            return name;
    }
    return {};
}

// The viewable window of this name, the innermost where several nest: the
// frame that mutter 44 and later draws in a client of its own
// (mutter-x11-frames) bears the title of the window it holds.
Window findIn(Display* display, Window window, const QString& caption)
{
    XWindowAttributes attributes;
    // An unmapped window ends the search of its whole branch, since nothing below it can be
    // viewable.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Children are searched before the window's own name is looked at, so the innermost match
    // wins. Siblings come in stacking order from the bottom, and the first hit ends the loop.
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned int i = 0; i < count && !found; ++i)
            found = findIn(display, children[i], caption);
    if (children)
        XFree(children);
    if (!found && nameOf(display, window) == caption)
        found = window;
    return found;
}

} // namespace

void XDisplay::setRootProperty(const char* name, const QByteArray& bytes, const char* type, int format) const
{
    const Atom property = XInternAtom(m_display, name, False);
    const Atom ofType = XInternAtom(m_display, type, False);
    const qsizetype part = 256 * 1024; // bytes, a whole number of items of any format
    const int itemBytes = format / 8;
    // The test for 0 gives empty bytes one round too, which sets an empty property. For 614400
    // bytes the parts start at 0, 262144 and 524288: the first replaces the old value and the
    // others append.
    for (qsizetype at = 0; at == 0 || at < bytes.size(); at += part) {
        const QByteArray piece = bytes.mid(at, part);
        // Xlib takes items of 32 bits as longs.
        QList<long> longs;
        // A long may be 8 bytes, so each group of four bytes, lowest first, is widened into one:
        // 01 02 00 00 becomes 513.
        if (format == 32)
            for (qsizetype i = 0; i + 4 <= piece.size(); i += 4)
                longs.append(long(qFromLittleEndian<quint32>(piece.constData() + i)));
        const auto* data = format == 32 ? reinterpret_cast<const unsigned char*>(longs.constData())
                                        : reinterpret_cast<const unsigned char*>(piece.constData());
        // The length is counted in items, not bytes: a full part in format 32 is 65536 items.
        XChangeProperty(m_display, DefaultRootWindow(m_display), property, ofType, format,
                        at == 0 ? PropModeReplace : PropModeAppend, data, int(piece.size() / itemBytes));
    }
    XSync(m_display, False);
}

void XDisplay::deleteRootProperty(const char* name) const
{
    XDeleteProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, name, False));
    XSync(m_display, False);
}

QByteArray XDisplay::windowClass(unsigned long id) const
{
    XClassHint hint{};
    if (!m_display || !XGetClassHint(m_display, id, &hint))
        return {};
    // Copied before the two strings are freed, as Xlib leaves both to the caller.
    const QByteArray name(hint.res_class ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

unsigned long XDisplay::findWindow(const QString& caption) const
{
    // The root is viewable and has no name of its own: the search starts there.
    return m_display ? findIn(m_display, DefaultRootWindow(m_display), caption) : 0;
}

QRect XDisplay::geometry(unsigned long id) const
{
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    // The place in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's own corner is translated to the root instead.
    if (!m_display || !id || !XGetWindowAttributes(m_display, id, &attributes)
        || !XTranslateCoordinates(m_display, id, DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, attributes.width, attributes.height);
}

// Without a connection this is 0. The server may also name no real window, with None or
// PointerRoot, so a caller should compare the result with a known id.
unsigned long XDisplay::focus() const
{
    Window focused = 0;
    int revert = 0;
    if (m_display)
        XGetInputFocus(m_display, &focused, &revert);
    return focused;
}

void XDisplay::movePointer(QPoint to) const
{
    if (!m_display)
        return;
    // Screen -1 stands for the one the pointer is on.
    XTestFakeMotionEvent(m_display, -1, to.x(), to.y(), CurrentTime);
    XSync(m_display, False);
}

void XDisplay::click(QPoint at) const
{
    if (!m_display)
        return;
    // As a hand moves, pauses and presses: a window manager that grabs the
    // button to focus a window replays the press once it has handled it.
    movePointer(at);
    QThread::msleep(20);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    // Sends the press off before the pause starts; left in Xlib's buffer, it would reach the
    // server together with the release.
    XSync(m_display, False);
    QThread::msleep(20);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

bool XDisplay::framesWindows(int timeoutMs) const
{
    if (!m_display)
        return false;
    const Window root = DefaultRootWindow(m_display);
    const Window probe = XCreateSimpleWindow(m_display, root, 0, 0, 64, 64, 0, 0, 0);
    XStoreName(m_display, probe, "tavimora-test-probe");
    XMapWindow(m_display, probe);
    XFlush(m_display);
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    // Both signs are asked for again until they hold in the same look or the time runs out, since
    // a manager may still be starting.
    const bool framed = testing::waitFor(
        [&] {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            // The four items are the frame's widths on the left, right, top and bottom; any other
            // number does not count as an answer.
            const bool hasExtents = XGetWindowProperty(m_display, probe, extents, 0, 4, False, XA_CARDINAL, &type,
                                                       &format, &items, &after, &data)
                                        == Success
                                    && items == 4;
            if (data)
                XFree(data);
            Window rootOut = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            // A window that nobody has framed is still a direct child of the root.
            const bool reparented =
                XQueryTree(m_display, probe, &rootOut, &parent, &children, &count) && parent != root;
            if (children)
                XFree(children);
            return hasExtents && reparented;
        },
        timeoutMs);
    // Taken away whatever the outcome, so that the probe does not stay on the screen that the
    // tests look at.
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
    return framed;
}

} // namespace e2e
