#pragma once
// A thread of a printer's own: it sends the pages handed to it, one after
// another as they come, and follows each until its print system says what
// became of it, never holding up the screen. What it learns is told on the
// interactive thread; once the follower ends, nothing more is.
#include "core/printjob.h"
#include "ui/printing/printsink.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

namespace ui {

class PrintFollower {
public:
    // What the print system said of a page, with its own reason where it gave one.
    struct Word {
        core::PrintOutcome outcome;
        QString reason;
    };
    // One look at a page sent `ms` milliseconds ago: its word once there is one.
    using Look = std::function<std::optional<Word>(qint64 ms)>;
    // Sends a page, on the follower's thread: how to look at it, or the word
    // said at once where it went no further.
    using Send = std::function<std::variant<Look, Word>()>;

    explicit PrintFollower(std::chrono::milliseconds lookEvery);
    ~PrintFollower() { end(); }
    PrintFollower(const PrintFollower&) = delete;
    PrintFollower& operator=(const PrintFollower&) = delete;

    // Hands a page over; `later` hears its word, on the interactive thread.
    void hand(Send send, PrintSink::Outcome later);
    // Ends: pages not yet sent are dropped, and the send or look under way is
    // waited for, which ending() lets a print system's waits cut short. An
    // owner whose members its sends and looks use ends it before they go.
    void end();
    bool ending() const { return m_ending; }

private:
    struct Handed {
        Send send;
        PrintSink::Outcome later;
    };
    struct Followed {
        Look look;
        PrintSink::Outcome later;
        std::chrono::steady_clock::time_point sent;
    };
    void run();
    // Looks at the page once; whether there is nothing more to follow.
    bool followedToEnd(Followed& followed);
    void tell(const PrintSink::Outcome& later, const Word& word);

    const std::chrono::milliseconds m_lookEvery;
    QObject m_receiver; // words reach the interactive thread through it
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Handed> m_handed;        // not yet taken up by the thread
    std::atomic<bool> m_ending = false; // set under m_mutex
    std::thread m_thread;               // started with the first page
};

} // namespace ui
