#pragma once
// The platform's monitors: the logical dpi of a window's, the monitors as
// the core judges them (core/monitor.h), which of them a part of a window
// lies on, and a watch that tells when that may have changed.
#include "core/monitor.h"

#include <QList>
#include <QObject>
#include <QRect>

class QScreen;
class QWidget;

namespace ui {

// The logical dots per inch of the monitor a window is on (96 on most
// desktops), by which twips become its logical pixels; without a window, of
// the primary monitor.
double logicalDpi(const QWidget* window = nullptr);

core::Monitor monitorOf(const QScreen* screen);
QList<core::Monitor> presentMonitors();

// The monitors that `area` (logical pixels of `window`) lies on: none where
// it lies on no monitor. Where the platform does not say where windows are
// (Wayland), the monitor the platform says the window is on.
QList<core::Monitor> monitorsUnder(const QWidget* window, const QRect& area);

// Tells when `window` has moved, or when a monitor came, went or changed its
// resolution, scale or reported size: from the window system's own events,
// never by polling.
class MonitorWatch : public QObject {
    Q_OBJECT
public:
    explicit MonitorWatch(QWidget* window);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchScreen(QScreen* screen);
    void changedSoon();

    QWidget* m_window;
    bool m_windowWatched = false; // its native window's screen changes
};

} // namespace ui
