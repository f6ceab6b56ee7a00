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

// Calls `place` with the frame `window` will have, in its logical pixels:
// at once where it is known, else once the window manager has said it or has
// let the request go unanswered a fifth of a second. Asked a millisecond
// apart, on the clock's timer, never by waiting.
void withExpectedFrame(QWidget* window, WindowFrames& windows, Clock& clock, std::function<void(QMargins)> place)
{
    windows.askFrame(window);
    if (const std::optional<QMargins> known = windows.expectedFrame(window)) {
        place(logical(*known, window));
        return;
    }
    constexpr int kAskMs = 1, kAsks = 200;
    Timer* timer = clock.makeTimer(window);
    QObject::connect(timer, &Timer::timeout, window, [=, &windows, asked = 0]() mutable {
        std::optional<QMargins> known = windows.expectedFrame(window);
        if (!known && ++asked >= kAsks) {
            windows.frameUnanswered();
            known = windows.expectedFrame(window);
        }
        if (!known)
            return;
        timer->stop();
        timer->deleteLater();
        place(logical(*known, window));
    });
    timer->start(kAskMs);
}

void call(const std::function<void()>& placed)
{
    if (placed)
        placed();
}

} // namespace

void centreOn(QWidget* window, QScreen* screen, WindowFrames& windows, Clock& clock, std::function<void()> placed)
{
    if (!windows.placesWindows() || !screen)
        return call(placed);
    window->setScreen(screen);
    QPointer<QScreen> on(screen);
    withExpectedFrame(window, windows, clock, [=, &windows, &clock](QMargins frame) {
        if (on) { // else the monitor went meanwhile: where the platform puts the window
            centreFrame(window, on, frame);
            recentreOnceFramed(window, on, frame, windows, clock);
        }
        call(placed);
    });
}

void keepOn(QWidget* window, QScreen* screen, WindowFrames& windows, Clock& clock, std::function<void()> placed)
{
    if (!windows.placesWindows() || !screen)
        return call(placed);
    window->setScreen(screen);
    if (screen == QGuiApplication::primaryScreen())
        return call(placed);
    QPointer<QScreen> on(screen);
    withExpectedFrame(window, windows, clock, [=](QMargins frame) {
        if (on)
            placeFrame(window, on->availableGeometry().topLeft(), frame);
        call(placed);
    });
}

} // namespace ui
