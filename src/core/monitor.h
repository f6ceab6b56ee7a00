#pragma once
// The square's sides are true only on the monitor where they were measured,
// at the resolution and scale it had then: a ring sized from them has its
// true size there and nowhere else. The monitor the sides belong to is part
// of the session (kept while the program runs, never written anywhere), and
// the rule says where a ring may be shown.
#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

namespace core {

// A monitor as the platform describes it now.
struct Monitor {
    QString name;       // as the platform gives it; may be empty
    QRect place;        // on the desktop, in logical pixels
    QSize resolution;   // in device pixels
    double scale = 1;   // device pixels to a logical pixel
    double dpi = 96;    // logical dots per inch: how twips become logical pixels
    QSizeF millimetres; // its size as it reports it (the EDID's under X11); empty where it gives none
    bool operator==(const Monitor&) const = default;

    // The same monitor: by its name, or by its place where it has none.
    bool sameMonitor(const Monitor& other) const;
    // In the same mode: the same resolution, scale and logical dpi, so that a
    // twip covers as many of its pixels as before.
    bool sameMode(const Monitor& other) const;
};

// Where a ring would lie, measured against the monitor of the sides.
enum class RingPlace {
    Home,           // on that monitor alone, in its mode: its true size
    OtherMonitor,   // on another monitor
    AcrossMonitors, // on two or more
    ModeChanged,    // on that monitor, whose resolution or scale has changed since
    HomeGone,       // that monitor is not there any more
};

class SquareHome {
public:
    // The sides were typed with the square on `monitor`.
    void measuredOn(const Monitor& monitor)
    {
        m_monitor = monitor;
        m_measured = true;
    }
    // The top screen is first shown with the square on `monitor`: until
    // typed, the sides (the defaults) belong there, unmeasured.
    void assumedOn(const Monitor& monitor) { m_monitor = monitor; }
    const std::optional<Monitor>& monitor() const { return m_monitor; }
    // Whether the sides have been typed at all in this run.
    bool measured() const { return m_measured; }

    // Where a ring lies that covers the monitors `under`, with the monitors
    // `present` there are now. Before any monitor is known, every place is home.
    RingPlace placeOf(const QList<Monitor>& under, const QList<Monitor>& present) const;

private:
    std::optional<Monitor> m_monitor;
    bool m_measured = false;
};

} // namespace core
