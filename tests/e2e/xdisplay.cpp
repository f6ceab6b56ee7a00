#include "xdisplay.h"

#include "testsupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {
namespace {

// Errors for windows that go while they are read are expected: no abort.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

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
        if (x->bits_per_pixel == 32 && x->byte_order == LSBFirst) {
            const auto* row = reinterpret_cast<const quint32*>(x->data + y * x->bytes_per_line);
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

XDisplay::XDisplay(const QString& name) : m_display(XOpenDisplay(name.toLatin1().constData()))
{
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
    return readImage(m_display, RootWindow(m_display, screen), area.isEmpty() ? whole : area & whole);
}

QImage XDisplay::window(unsigned long id) const
{
    XWindowAttributes attributes;
    if (!m_display || !XGetWindowAttributes(m_display, id, &attributes) || attributes.map_state != IsViewable)
        return {};
    return readImage(m_display, id, QRect(0, 0, attributes.width, attributes.height));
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
    const bool framed = testing::waitFor(
        [&] {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            const bool hasExtents = XGetWindowProperty(m_display, probe, extents, 0, 4, False, XA_CARDINAL, &type,
                                                       &format, &items, &after, &data)
                                        == Success
                                    && items == 4;
            if (data)
                XFree(data);
            Window rootOut = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            const bool reparented = XQueryTree(m_display, probe, &rootOut, &parent, &children, &count) && parent != root;
            if (children)
                XFree(children);
            return hasExtents && reparented;
        },
        timeoutMs);
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
    return framed;
}

} // namespace e2e
