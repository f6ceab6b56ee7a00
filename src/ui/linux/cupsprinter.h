#pragma once
// The default printer through CUPS itself, so that the program learns what
// became of the page. The page is drawn into a PDF file on the interactive
// thread, as Qt's own print engine draws it for CUPS; a thread of the
// printer's own takes the pages from a queue, hands each file to CUPS and
// follows the job (the requests are cupsrequests.h's), never holding up the
// screen, and ends at once when the program does.
#include "ui/linux/cupsrequests.h"
#include "ui/printing/printsink.h"

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace ui {

class CupsPrinter final : public PrintSink {
public:
    CupsPrinter() = default;
    // Stops following: whatever CUPS was asked is given up within a fifth of a second.
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    // Which printer and whether there is one: as Qt knows them.
    bool available() const override { return hasDefaultPrinter(); }
    QString name() const override { return defaultPrinterName(); }
    std::optional<NotSent> print(const QPicture& page, Outcome later) override;

private:
    struct Job {
        QString file; // the page as a PDF file, removed once sent
        QByteArray printer;
        QByteArray media;
        bool landscape = false;
        Outcome later;
    };
    // A job sent, followed until CUPS says what became of it.
    struct Followed {
        QByteArray printerUri;
        int id = 0;
        std::chrono::steady_clock::time_point sent;
        core::PrintJobWatch watch;
        Outcome later;
    };
    void run();
    cups::Connection connect();
    // Sends the page; the job to follow, or nothing when it went no further (said already).
    std::optional<Followed> send(http_t* http, const Job& job);
    // Looks at the job once; whether there is nothing more to follow.
    bool followedToEnd(http_t* http, Followed& f);
    void deliver(const Outcome& later, core::PrintOutcome outcome, const QString& reason);

    QObject m_receiver; // outcomes reach the interactive thread through it
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::atomic<bool> m_ending = false; // set under m_mutex; read by CUPS's waits too
    int m_cancelConnect = 0;            // CUPS gives up connecting once it is 1
    std::thread m_thread;               // started with the first page
};

} // namespace ui
