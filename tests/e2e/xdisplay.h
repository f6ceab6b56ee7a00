#pragma once
// The test's own connection to an X server, through Xlib: pixels read with
// XGetImage (of the root: what the screen shows, composited or not; of a
// window: what its program drew), windows found by name, the pointer clicked
// through XTest, and the signs that a window manager is at work, without a
// new process for every look and touch.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

typedef struct _XDisplay Display;

namespace e2e {

// The pixels of `area` of a drawable (a window, the root) as an image.
QImage readImage(Display* display, unsigned long drawable, const QRect& area);

// The X server's bell, heard on a connection of its own, as a desktop hears
// it: each XKB bell notification counted, whoever rang it.
class Bells {
public:
    explicit Bells(const QString& display);
    ~Bells();
    Bells(const Bells&) = delete;
    Bells& operator=(const Bells&) = delete;
    bool ok() const { return m_display && m_xkbEvent >= 0; }
    int count(); // the bells rung since the object was made

private:
    Display* m_display = nullptr;
    int m_xkbEvent = -1;
    int m_count = 0;
};

class XDisplay {
public:
    explicit XDisplay(const QString& name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    bool ok() const { return m_display != nullptr; }

    // The root window's pixels in `area` (the whole screen if empty): what a
    // person sees, including what a compositor has composited.
    QImage screen(const QRect& area = {}) const;
    // A window's own pixels, what its program drew into it, whether or not a
    // compositor shows them; null if the window is gone or unmapped.
    QImage window(unsigned long id) const;
    // Whether a window manager frames new windows: a window of the test's own
    // is mapped and gets _NET_FRAME_EXTENTS and a parent of the manager's.
    bool framesWindows(int timeoutMs) const;

    // The first viewable window, in the tree's order, whose name is exactly
    // `caption`; 0 if there is none.
    unsigned long findWindow(const QString& caption) const;
    // The class a window gives in WM_CLASS, by which a desktop groups it
    // under its launcher; empty if it gives none.
    QByteArray windowClass(unsigned long id) const;
    // A window's client area in root coordinates; empty if it is gone.
    QRect geometry(unsigned long id) const;
    unsigned long focus() const; // the window with the keyboard focus
    // The pointer moved to `at` and its first button pressed and released
    // there, through XTest, as a person clicks.
    void click(QPoint at) const;
    void movePointer(QPoint to) const;
    // A property of the root window set to `bytes`, as a desktop sets one
    // (of type `type`, in items of `format` bits), sent in parts so that one of
    // many megabytes fits the server's largest request; or deleted.
    void setRootProperty(const char* name, const QByteArray& bytes, const char* type = "CARDINAL",
                         int format = 8) const;
    void deleteRootProperty(const char* name) const;

private:
    Display* m_display = nullptr;
};

} // namespace e2e
