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
// other than the one it was placed for places it again. Heard from the
// window system for a while after showing, then let go; it goes with its
// window.
void recentreOnceFramed(QWidget* window, QScreen* screen, const QMargins& assumed, WindowFrames& windows, Clock& clock)
{
    constexpr int kListenMs = 3000;
    Timer* listening = clock.makeTimer(window);
    QPointer<QScreen> on(screen);
    const auto done = [window, listening, &windows] {
        windows.unwatchFrame(window);
        listening->stop();
        listening->deleteLater();
    };
    windows.watchFrame(window, [=, &windows] {
        const QMargins frame = window->isVisible() ? logical(windows.frame(window), window) : QMargins();
        if (frame.isNull())
            return; // not framed yet
        if (frame != assumed && on)
            centreFrame(window, on, frame);
        done();
    });
    QObject::connect(listening, &Timer::timeout, window, done);
    listening->start(kListenMs);
}

// Calls `place` with the frame `window` will have, in its logical pixels:
// at once where it is known, else once the window manager has said it, or
// has let the request go unanswered a fifth of a second on the clock's timer.
// Nothing waits meanwhile.
void withExpectedFrame(QWidget* window, WindowFrames& windows, Clock& clock, std::function<void(QMargins)> place)
{
    windows.askFrame(window);
    if (const std::optional<QMargins> known = windows.expectedFrame(window)) {
        place(logical(*known, window));
        return;
    }
    constexpr int kAnswerMs = 200;
    Timer* unanswered = clock.makeTimer(window);
    const auto placeWith = [=, &windows](const QMargins& frame) {
        windows.unwatchFrame(window);
        unanswered->stop();
        unanswered->deleteLater();
        place(logical(frame, window));
    };
    const auto placeIfKnown = [=, &windows] {
        if (const std::optional<QMargins> known = windows.expectedFrame(window))
            placeWith(*known);
    };
    QObject::connect(unanswered, &Timer::timeout, window, [=, &windows] {
        windows.frameUnanswered();
        placeWith(windows.expectedFrame(window).value_or(QMargins()));
    });
    unanswered->start(kAnswerMs);
    windows.watchFrame(window, placeIfKnown);
    placeIfKnown(); // an answer that came before the watch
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
