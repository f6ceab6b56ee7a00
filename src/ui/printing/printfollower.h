#pragma once
// A thread of a printer's own: it sends the pages handed to it, one after
// another as they come, and follows each until its print system says what
// became of it, never holding up the screen. What it learns is told on the
// interactive thread. A page whose sending has not returned within
// kSendMs is told as unconfirmed: a print system that holds a page for good
// (Wine 10 retries a page that CUPS refuses for as long as it runs) leaves
// the person a word all the same. Once the follower ends, nothing more is
// told.
#include "core/printjob.h"
#include "ui/printing/printsink.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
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

    // How long a page's sending may take before it is told as unconfirmed.
    static constexpr std::chrono::milliseconds kSendMs{10'000};
    // How long the end waits for a send or a look under way.
    static constexpr std::chrono::milliseconds kEndMs{500};

    explicit PrintFollower(std::chrono::milliseconds lookEvery, std::chrono::milliseconds sendMs = kSendMs);
    ~PrintFollower() { end(); }
    PrintFollower(const PrintFollower&) = delete;
    PrintFollower& operator=(const PrintFollower&) = delete;

    // Hands a page over; `later` hears its word, on the interactive thread.
    void hand(Send send, PrintSink::Outcome later);
    // Ends: pages not yet sent are dropped, and a send or look under way is
    // waited for up to kEndMs, then left to end with the program. So a send
    // and a look own what they use (they may outlive their printer), and a
    // print system's own waits ask ending() to be cut short.
    void end();
    bool ending() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared; // with the thread, which may outlive the follower
    const std::chrono::milliseconds m_sendMs;
    QObject m_receiver; // words reach the interactive thread through it
};

} // namespace ui
