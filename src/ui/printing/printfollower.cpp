#include "ui/printing/printfollower.h"

#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace ui {

using Clock = std::chrono::steady_clock;

namespace {

// A page handed over, with whether it has had its word.
struct Page {
    PrintSink::Outcome later;
    bool told = false; // under the shared mutex
    bool sent = false; // its send has returned; under the shared mutex
};

} // namespace

// What the follower and its thread share; the thread holds it until it ends.
struct PrintFollower::Shared {
    struct Handed {
        Send send;
        std::shared_ptr<Page> page;
    };
    struct Followed {
        Look look;
        std::shared_ptr<Page> page;
        Clock::time_point sent;
    };

    std::chrono::milliseconds lookEvery;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<Handed> handed; // not yet taken up by the thread
    std::atomic<bool> ending = false;
    bool running = false; // the thread has been started and has not ended
    QObject* receiver;    // used only while not ending, under the mutex

    void run();
    // Tells the page its word, unless it has had one or the follower ends.
    void tell(Page& page, const Word& word);
};

void PrintFollower::Shared::run()
{
    std::vector<Followed> followed;
    std::unique_lock lock(mutex);
    while (!ending) {
        std::deque<Handed> taken = std::exchange(handed, {});
        lock.unlock();
        // Each page is sent at once, however many are followed.
        for (const Handed& h : taken) {
            if (ending)
                break;
            std::variant<Look, Word> sent = h.send();
            {
                const std::lock_guard sentLock(mutex);
                h.page->sent = true;
            }
            if (Look* look = std::get_if<Look>(&sent))
                followed.push_back({std::move(*look), h.page, Clock::now()});
            else
                tell(*h.page, std::get<Word>(sent));
        }
        taken.clear();
        std::erase_if(followed, [this](Followed& f) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - f.sent).count();
            if (ending || ms > core::kFollowJobMs)
                return true; // ending, or followed long enough: nothing more is said
            const std::optional<Word> word = f.look(ms);
            if (word)
                tell(*f.page, *word);
            return word.has_value();
        });
        lock.lock();
        const auto woken = [this] { return ending || !handed.empty(); };
        if (followed.empty())
            wake.wait(lock, woken);
        else
            wake.wait_for(lock, lookEvery, woken);
    }
    lock.unlock();
    followed.clear(); // what the looks hold goes before the end hears of it
    lock.lock();
    running = false;
    ended.notify_all();
}

void PrintFollower::Shared::tell(Page& page, const Word& word)
{
    const std::lock_guard lock(mutex); // so that nothing is queued once the end has begun
    if (ending || page.told)
        return;
    page.told = true;
    QMetaObject::invokeMethod(
        receiver, [later = page.later, word] { later(word.outcome, word.reason); }, Qt::QueuedConnection);
}

PrintFollower::PrintFollower(std::chrono::milliseconds lookEvery, std::chrono::milliseconds sendMs)
    : m_shared(std::make_shared<Shared>()), m_sendMs(sendMs)
{
    m_shared->lookEvery = lookEvery;
    m_shared->receiver = &m_receiver;
}

bool PrintFollower::ending() const { return m_shared->ending; }

void PrintFollower::hand(Send send, PrintSink::Outcome later)
{
    auto page = std::make_shared<Page>(Page{std::move(later)});
    {
        const std::lock_guard lock(m_shared->mutex);
        if (m_shared->ending)
            return;
        m_shared->handed.push_back({std::move(send), page});
        if (!m_shared->running) {
            m_shared->running = true;
            std::thread([shared = m_shared] { shared->run(); }).detach();
        }
    }
    m_shared->wake.notify_all();
    // A page still not handed to its print system in time is told as unconfirmed.
    QTimer::singleShot(m_sendMs, &m_receiver, [shared = m_shared, page] {
        bool sent = false;
        {
            const std::lock_guard lock(shared->mutex);
            sent = page->sent;
        }
        if (!sent)
            shared->tell(*page, {core::PrintOutcome::Unconfirmed, {}});
    });
}

void PrintFollower::end()
{
    std::deque<Shared::Handed> dropped;
    std::unique_lock lock(m_shared->mutex);
    m_shared->ending = true;
    dropped = std::exchange(m_shared->handed, {});
    m_shared->wake.notify_all();
    // A send that its print system holds for good is left to end with the program.
    m_shared->ended.wait_for(lock, kEndMs, [this] { return !m_shared->running; });
}

} // namespace ui
