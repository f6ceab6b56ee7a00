/*
 * Reports window frames from Qt's own geometry and turns a window's show and move events into
 * calls to its watcher. One event filter object serves the watched windows through a table keyed
 * by window; unwatching, or the window's destruction, removes the entry. Reading the new frame is
 * a separate call, left to the watcher.
 */
#include "ui/platform/qtframes.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace ui {

// The watched windows' show and move events, each told to its watcher.
class QtFrames::Events : public QObject {
public:
    void watch(QWidget* window, std::function<void()> changed)
    {
        // Ends an earlier watch first, so that its destroyed connection does not linger beside the
        // new one.
        unwatch(window);
        window->installEventFilter(this);
        const QMetaObject::Connection gone =
            connect(window, &QObject::destroyed, this, [this](QObject* w) { m_watchers.remove(w); });
        m_watchers.insert(window, {std::move(changed), gone});
    }
    void unwatch(QWidget* window)
    {
        const auto found = m_watchers.constFind(window);
        if (found == m_watchers.cend())
            return;
        disconnect(found->gone);
        m_watchers.erase(found);
        window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move) {
            const auto found = m_watchers.constFind(watched);
            if (found != m_watchers.cend()) {
                // Erasing the entry destroys the stored function, so a copy is run.
                const std::function<void()> changed = found->changed; // it may unwatch itself
                changed();
            }
        }
        return false;
    }

private:
    struct Watcher {
        std::function<void()> changed;
        QMetaObject::Connection gone; // forgets the window when it goes
    };
    QHash<const QObject*, Watcher> m_watchers;
};

QtFrames::QtFrames() : m_events(std::make_unique<Events>()) {}
QtFrames::~QtFrames() = default;

bool QtFrames::placesWindows() const { return QGuiApplication::platformName() != QLatin1String("wayland"); }

QMargins QtFrames::frame(QWidget* window) const
{
    const QWindow* handle = window->windowHandle();
    // Qt's margins are logical: a title bar of 30 at ratio 1.5 gives 45 device pixels.
    return handle ? handle->frameMargins() * window->devicePixelRatioF() : QMargins();
}

void QtFrames::watchFrame(QWidget* window, std::function<void()> changed)
{
    m_events->watch(window, std::move(changed));
}

void QtFrames::unwatchFrame(QWidget* window) { m_events->unwatch(window); }

} // namespace ui
