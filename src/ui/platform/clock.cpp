/*
 * Backs the screens' timers with precise Qt timers: each wraps a QTimer and passes its ticks on as
 * its own signal.
 */
#include "ui/platform/clock.h"

#include <QTimer>

namespace ui {
namespace {

class SystemTimer final : public Timer {
public:
    // The inner timer is a child of this one, so both go with the owner.
    explicit SystemTimer(QObject* owner) : Timer(owner), m_timer(new QTimer(this))
    {
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer, &QTimer::timeout, this, &Timer::timeout);
    }
    void start(int ms) override { m_timer->start(ms); }
    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }
    int interval() const override { return m_timer->interval(); }

private:
    QTimer* m_timer;
};

} // namespace

Timer* SystemClock::makeTimer(QObject* owner) { return new SystemTimer(owner); }

} // namespace ui
