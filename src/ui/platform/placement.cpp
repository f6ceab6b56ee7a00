#include "ui/platform/placement.h"

#include "ui/platform/clock.h"
#include "ui/platform/windowsystem.h"

#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <memory>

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

// Hears what the window system tells of `window`'s frame until `ready`
// holds, then stops listening and calls `then`, which may listen anew; or
// stops once `ms` have passed on the clock and calls `timedOut`. `ready` is
// asked at once too where `askNow`, for an answer that came before the
// watch. It goes with its window.
void listenForFrame(QWidget* window, WindowFrames& windows, Clock& clock, int ms, bool askNow,
                    std::function<bool()> ready, std::function<void()> then, std::function<void()> timedOut)
{
    Timer* timer = clock.makeTimer(window);
    const auto stop = [window, timer, &windows] {
        windows.unwatchFrame(window);
        timer->stop();
        timer->deleteLater();
    };
    const auto hear = [stop, ready, then] {
        if (!ready())
            return;
        stop();
        then();
    };
    QObject::connect(timer, &Timer::timeout, window, [stop, timedOut] {
        stop();
        timedOut();
    });
    timer->start(ms);
    windows.watchFrame(window, hear);
    if (askNow)
        hear();
}

// A window manager that is busy, or still starting, may not tell the frame
// before the window is shown: once the window is shown and framed, a frame
// other than the one it was placed for places it again. Heard for three
// seconds after showing at most.
void recentreOnceFramed(QWidget* window, QScreen* screen, const QMargins& assumed, WindowFrames& windows, Clock& clock)
{
    QPointer<QScreen> on(screen);
    const auto drawn = std::make_shared<QMargins>(); // as last heard
    const auto framed = [window, drawn, &windows] {
        *drawn = window->isVisible() ? logical(windows.frame(window), window) : QMargins();
        return !drawn->isNull();
    };
    const auto recentre = [=] {
        if (*drawn != assumed && on)
            centreFrame(window, on, *drawn);
    };
    listenForFrame(window, windows, clock, 3000, false, framed, recentre, [] {});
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
    const auto answer = std::make_shared<std::optional<QMargins>>();
    const auto known = [window, answer, &windows] {
        *answer = windows.expectedFrame(window);
        return answer->has_value();
    };
    const auto placeAsKnown = [=] { place(logical(**answer, window)); };
    const auto unanswered = [=, &windows] {
        windows.frameUnanswered();
        place(logical(windows.expectedFrame(window).value_or(QMargins()), window));
    };
    listenForFrame(window, windows, clock, 200, true, known, placeAsKnown, unanswered);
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
