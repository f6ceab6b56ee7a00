#include "ui/printing/printfollower.h"

#include <utility>
#include <vector>

namespace ui {

using Clock = std::chrono::steady_clock;

PrintFollower::PrintFollower(std::chrono::milliseconds lookEvery) : m_lookEvery(lookEvery) {}

void PrintFollower::hand(Send send, PrintSink::Outcome later)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_ending)
            return;
        m_handed.push_back({std::move(send), std::move(later)});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

void PrintFollower::end()
{
    std::deque<Handed> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
        dropped = std::exchange(m_handed, {});
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void PrintFollower::run()
{
    std::vector<Followed> followed;
    std::unique_lock lock(m_mutex);
    while (!m_ending) {
        std::deque<Handed> handed = std::exchange(m_handed, {});
        lock.unlock();
        // Each page is sent at once, however many are followed.
        for (const Handed& page : handed) {
            if (m_ending)
                break;
            std::variant<Look, Word> sent = page.send();
            if (Look* look = std::get_if<Look>(&sent))
                followed.push_back({std::move(*look), page.later, Clock::now()});
            else
                tell(page.later, std::get<Word>(sent));
        }
        handed.clear();
        std::erase_if(followed, [this](Followed& f) { return followedToEnd(f); });
        lock.lock();
        const auto woken = [this] { return m_ending || !m_handed.empty(); };
        if (followed.empty())
            m_wake.wait(lock, woken);
        else
            m_wake.wait_for(lock, m_lookEvery, woken);
    }
}

bool PrintFollower::followedToEnd(Followed& f)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - f.sent).count();
    if (m_ending || ms > core::kFollowJobMs)
        return true; // ending, or followed long enough: nothing more is said
    const std::optional<Word> word = f.look(ms);
    if (word)
        tell(f.later, *word);
    return word.has_value();
}

void PrintFollower::tell(const PrintSink::Outcome& later, const Word& word)
{
    const std::lock_guard lock(m_mutex); // so that nothing is queued once end() has begun
    if (m_ending)
        return;
    QMetaObject::invokeMethod(
        &m_receiver, [later, word] { later(word.outcome, word.reason); }, Qt::QueuedConnection);
}

} // namespace ui
