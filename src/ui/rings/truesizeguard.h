#pragma once
// Whether a mode screen's ring may be shown where its window stands: only on
// the monitor, in the mode and scale, where the square was measured
// (core/monitor.h). Elsewhere the message NoRing, centred where the ring
// would be, says why. A box is judged when it changes, and again when the
// window or a monitor moves, never at every presentation.
#include "core/geometry.h"

#include <QObject>
#include <optional>

class QLabel;
class QWidget;

namespace core {
class SquareHome;
} // namespace core

namespace ui {

class MonitorWatch;

class TrueSizeGuard : public QObject {
    Q_OBJECT
public:
    TrueSizeGuard(QWidget* window, const core::SquareHome& home);

    // Whether a ring in `box` has its true size where the window stands now;
    // if not, NoRing says why until it has.
    bool allows(const core::Box& box);
    // True while the last box judged would not have its true size.
    bool withholding() const { return m_judged && m_judged->withhold; }
    // The window is going: its moves are not judged any more.
    void stop();

Q_SIGNALS:
    // The ring shown is hidden, or comes back as it was.
    void withholdingChanged(bool withhold);
    // The window or a monitor moved, and the last box judged may be shown.
    void allowedAfterMove();

private:
    bool judge(const core::Box& box);
    void placeChanged();

    QWidget* m_window;
    const core::SquareHome& m_home;
    QLabel* m_noRing;      // NoRing: why no ring is shown here
    MonitorWatch* m_watch; // tells of the window's and the monitors' moves
    struct Judged {
        core::Box box;
        bool withhold;
    };
    std::optional<Judged> m_judged; // where the last box stands, until the window or a monitor moves
};

} // namespace ui
