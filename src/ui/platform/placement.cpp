#include "ui/platform/placement.h"

#include "ui/platform/clock.h"
#include "ui/platform/windowsystem.h"

#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace ui {
namespace {

// A frame in device pixels, in the window's logical pixels.
QMargins logical(const QMargins& device, const QWidget* window)
{
    const qreal dpr = window->devicePixelRatioF();
    return QMargins(qRound(device.left() / dpr), qRound(device.top() / dpr), qRound(device.right() / dpr),
                    qRound(device.bottom() / dpr));
}

// Puts the window's frame at `frameTopLeft`. Qt asks for static gravity: the
// position given is the client area's, and the window manager builds the
// frame around it.
void placeFrame(QWidget* window, QPoint frameTopLeft, const QMargins& frame)
{
    window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window->size()));
}

void centreFrame(QWidget* window, QScreen* screen, const QMargins& frame)
{
    QRect whole(QPoint(), window->size().grownBy(frame));
    whole.moveCenter(screen->availableGeometry().center());
    placeFrame(window, whole.topLeft(), frame);
}

// A window manager that is busy, or still starting, may not tell the frame
// before the window is shown: once the window is shown and framed, a frame
// other than the one it was placed for places it again. Asks for a while
// after showing, then lets go; it goes with its window.
void recentreOnceFramed(QWidget* window, QScreen* screen, const QMargins& assumed, WindowFrames& windows, Clock& clock)
{
    constexpr int kAskMs = 25, kAsks = 3000 / kAskMs;
    Timer* timer = clock.makeTimer(window);
    QPointer<QScreen> on(screen);
    QObject::connect(timer, &Timer::timeout, window, [=, &windows, asked = 0]() mutable {
        const QMargins frame = window->isVisible() ? logical(windows.frame(window), window) : QMargins();
        const bool framed = !frame.isNull();
        if (framed && frame != assumed && on)
            centreFrame(window, on, frame);
        if (framed || ++asked >= kAsks) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(kAskMs);
}

} // namespace

void centreOn(QWidget* window, QScreen* screen, WindowFrames& windows, Clock& clock)
{
    if (!windows.placesWindows() || !screen)
        return;
    window->setScreen(screen);
    const QMargins frame = logical(windows.expectedFrame(window), window);
    centreFrame(window, screen, frame);
    recentreOnceFramed(window, screen, frame, windows, clock);
}

void keepOn(QWidget* window, QScreen* screen, WindowFrames& windows)
{
    if (!windows.placesWindows() || !screen)
        return;
    window->setScreen(screen);
    if (screen != QGuiApplication::primaryScreen())
        placeFrame(window, screen->availableGeometry().topLeft(), logical(windows.expectedFrame(window), window));
}

} // namespace ui
