#pragma once
// The default printer through CUPS itself, so that the program learns what
// became of the page. The page is drawn into a PDF file on the interactive
// thread, as Qt's own print engine draws it for CUPS; the printer's follower
// hands each file to CUPS and follows the job (the requests are
// cupsrequests.h's), and ends at once when the program does.
#include "ui/printing/printfollower.h"
#include "ui/printing/printsink.h"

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
    struct Session;
    std::shared_ptr<Session> m_session; // the follower's sends and looks hold it too
    PrintFollower m_follower;
};

} // namespace ui
