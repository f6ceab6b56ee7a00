#include "ui/platform/monitors.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {

double logicalDpi(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    // Without any monitor, 96 keeps conversions by this dpi usable.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

core::Monitor monitorOf(const QScreen* screen)
{
    const QRect place = screen->geometry();
    const double scale = screen->devicePixelRatio();
    return {screen->name(),
            place,
            QSize(qRound(place.width() * scale), qRound(place.height() * scale)),
            scale,
            screen->logicalDotsPerInch(),
            screen->physicalSize()};
}

QList<core::Monitor> presentMonitors()
{
    QList<core::Monitor> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.append(monitorOf(screen));
    return monitors;
}

QList<core::Monitor> monitorsUnder(const QWidget* window, const QRect& area)
{
    QList<core::Monitor> under;
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // A window's place is not told there: its monitor is the one the compositor says.
        if (window->screen())
            under.append(monitorOf(window->screen()));
        return under;
    }
    // Elsewhere the place is known. An area on no monitor (its monitor
    // unplugged, the window left where it was) is under none, whichever
    // monitor the platform names for the window.
    const QRect onDesktop = area.translated(window->mapToGlobal(QPoint(0, 0)));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(onDesktop))
            under.append(monitorOf(screen));
    return under;
}

MonitorWatch::MonitorWatch(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    // A monitor that comes or goes moves windows to others: judged once Qt has done so.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        changedSoon();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &MonitorWatch::changedSoon);
}

void MonitorWatch::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &MonitorWatch::changed);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &MonitorWatch::changed);
    connect(screen, &QScreen::physicalSizeChanged, this, &MonitorWatch::changed);
}

void MonitorWatch::changedSoon() { QTimer::singleShot(0, this, &MonitorWatch::changed); }

bool MonitorWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // The native window exists once shown; it says when it lands on another monitor.
        if (!m_windowWatched && m_window->windowHandle()) {
            // A window may be shown many times; the flag keeps the signal from being connected
            // again each time.
            m_windowWatched = true;
            connect(m_window->windowHandle(), &QWindow::screenChanged, this, &MonitorWatch::changed);
        }
        Q_EMIT changed();
        break;
    case QEvent::Move:
        Q_EMIT changed();
        break;
    default:
        break;
    }
    // The watch only looks on: false lets the event reach the window.
    return false;
}

} // namespace ui
