#pragma once
// The benchmark's hands and eyes on an X server: the pointer moved and clicked
// with XTest, the screen read back with XGetImage, the program's bells heard
// through XKB, so that every time runs from an input event to pixels or a bell.
#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>

struct _XDisplay;

namespace bench {

using Stopwatch = QElapsedTimer;
inline double msSince(const Stopwatch& s) { return double(s.nsecsElapsed()) / 1e6; }

class XScreen {
public:
    explicit XScreen(const QString& display);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;
    bool ok() const { return m_dpy; }

    QImage grab(const QRect& r) const;
    // The raw pixels of a region: cheap enough to poll.
    QByteArray raw(const QRect& r) const;
    QRgb pixel(QPoint p) const { return grab(QRect(p, QSize(1, 1))).pixel(0, 0) & 0xFFFFFF; }
    void click(QPoint p) const;
    // Keys by their X names ("a", "period", "BackSpace"), pressed together
    // in this order and released in reverse: {"Control_L", "a"}.
    void keys(std::initializer_list<const char*> names) const;
    // Clicks a text box, selects all that is in it and types `text` over it (digits and '.').
    void typeInto(QPoint box, const QString& text) const;
    // Milliseconds from `since` until `region` differs from `before`; -1 after `timeoutMs`.
    double waitForChange(const QRect& region, const QByteArray& before, const Stopwatch& since,
                         double timeoutMs = 3000) const;
    // Milliseconds from `since` to the next bell; -1 after `timeoutMs`.
    double waitForBell(const Stopwatch& since, double timeoutMs) const;
    void dropEvents() const;

private:
    _XDisplay* m_dpy;
    int m_xkbEvent = -1;
};

} // namespace bench
