/*
 * Answers requests for dialogs, printing, time and monitor profiles from values a test sets, and
 * records what was asked. Dialog answers go back through callbacks, at once unless a question is
 * held. For time, makeTimer registers timers that read the clock, and advance fires the due ones
 * in order, moving the time along with them.
 */
#include "fakes.h"

#include "ui/printing/pdfpages.h"

#include <utility>

namespace testing {

void ScriptedDialogs::ask(QWidget* parent, const QString& text, std::function<void(bool)> answered)
{
    asked << text;
    askedOver << parent;
    if (hold)
        pending = std::move(answered);
    else
        answered(answer);
}

void ScriptedDialogs::savePath(QWidget*, const QString& proposed, std::function<void(const QString&)> chosen)
{
    ++pathsAsked;
    suggested << proposed;
    chosen(paths.isEmpty() ? path : paths.takeFirst());
}

void ScriptedDialogs::tell(QWidget*, const QString& text) { told << text; }

std::optional<ui::NotSent> PdfSink::print(const QPicture& page, Outcome laterOutcome)
{
    later = std::move(laterOutcome);
    lastPage = page;
    ++pages;
    if (const std::optional<core::SaveFailure> failure = ui::writePdf(page, path))
        return ui::NotSent{failure};
    return std::nullopt;
}

class ManualClock::ManualTimer final : public ui::Timer {
public:
    ManualTimer(QObject* owner, ManualClock& clock) : ui::Timer(owner), m_clock(clock) {}
    void start(int ms) override
    {
        m_interval = ms;
        m_deadline = m_clock.now() + ms;
        m_started = ++m_clock.m_starts;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }

    qint64 deadline() const { return m_deadline; }
    // Of two timers due at once, the one started first fires first.
    bool before(const ManualTimer& other) const
    {
        return std::pair(m_deadline, m_started) < std::pair(other.m_deadline, other.m_started);
    }
    void fire()
    {
        // The deadline moves on before the signal, so a slot that restarts the timer has the last
        // word. With an interval of 300 started at 0, advance(700) fires at 300 and 600. An
        // interval of 0 steps by 1, or advance would never end.
        m_deadline += std::max(m_interval, 1);
        Q_EMIT timeout();
    }

private:
    ManualClock& m_clock;
    int m_interval = 0;
    qint64 m_started = 0;
    qint64 m_deadline = 0;
    bool m_active = false;
};

ui::Timer* ManualClock::makeTimer(QObject* owner)
{
    auto* timer = new ManualTimer(owner, *this);
    m_timers.append(timer);
    return timer;
}

void ManualClock::advance(int ms)
{
    const qint64 until = m_now + ms;
    for (;;) {
        // A slot may have destroyed timers in the last round, which leaves their QPointers null.
        m_timers.removeAll(nullptr);
        ManualTimer* next = nullptr;
        for (ManualTimer* timer : std::as_const(m_timers))
            if (timer->isActive() && timer->deadline() <= until && (!next || timer->before(*next)))
                next = timer;
        if (!next)
            break;
        // Time stands at the deadline while the slots run, so a timer they start counts from there
        // and may still fire in this call.
        m_now = next->deadline();
        next->fire();
    }
    m_now = until;
}

void FakeProfiles::setProfile(const QByteArray& profile)
{
    m_profile = profile;
    if (m_changed)
        m_changed();
}

QByteArray FakeProfiles::displayProfile(const QScreen*, qsizetype limit) const
{
    ++m_reads;
    // A profile of exactly `limit` bytes is still given; a longer one comes back empty.
    return m_profile.size() <= limit ? m_profile : QByteArray();
}

} // namespace testing
