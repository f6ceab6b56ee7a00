#pragma once
// The default printer through CUPS itself, so that the program learns what
// became of the page. The page is drawn into a PDF file on the interactive
// thread, as Qt's own print engine draws it for CUPS; the printer's follower
// hands each file to CUPS and follows the job (the requests are
// cupsrequests.h's), and ends at once when the program does.
#include "ui/linux/cupsrequests.h"
#include "ui/printing/printfollower.h"
#include "ui/printing/printsink.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace ui {

class CupsPrinter final : public PrintSink {
public:
    CupsPrinter();
    // Stops following: whatever CUPS was asked is given up within a fifth of a second.
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    std::optional<NotSent> print(const QPicture& page, Outcome later) override;

private:
    // A page's PDF file, removed once nothing needs it: sent, or never to be.
    struct PageFile {
        QString path;
        ~PageFile();
    };
    struct Job {
        std::shared_ptr<const PageFile> file;
        QByteArray printer;
        QByteArray media;
        bool landscape = false;
    };
    // On the follower's thread, with its one connection.
    std::variant<PrintFollower::Look, PrintFollower::Word> send(const Job& job);
    http_t* connection();

    // CUPS reconnects it by itself when the daemon restarts; used by the follower's thread alone.
    cups::Connection m_http;
    int m_cancelConnect = 0; // CUPS gives up connecting once it is 1
    PrintFollower m_follower;
};

} // namespace ui
