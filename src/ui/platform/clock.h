#pragma once
// Time as the screens see it. A screen makes its timers from a clock; the
// program's clock makes precise Qt timers, tests make timers that they
// advance by hand, so no widget test waits for the wall clock.
#include <QObject>

namespace ui {

// A repeating timer. It is made a child of its screen, so closing the screen
// destroys it, a pending tick included.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int ms) = 0; // restarts with this interval
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0; // the last interval started, in ms

Q_SIGNALS:
    void timeout();
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Timer* makeTimer(QObject* owner) = 0;
};

// Qt::PreciseTimer: coarse timers may tick 5 % early or late.
class SystemClock final : public Clock {
public:
    Timer* makeTimer(QObject* owner) override;
};

} // namespace ui
