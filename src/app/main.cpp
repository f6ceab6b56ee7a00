#include "app/application.h"
#include "core/gap.h"
#include "ui/platform/beeper.h"
#include "ui/platform/clock.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/idleworker.h"
#include "ui/platform/windowsystem.h"
#include "ui/printing/printservice.h"
#include "ui/printing/printsink.h"
#include "ui/style/appearance.h"
#include "ui/style/programstyle.h"
#include "ui/wording/qtwords.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char* argv[])
{
#ifdef __GLIBC__
    // glibc grows the heap by 128 KiB more than it was asked for, and those
    // pages become resident one by one as later allocations land in them: over
    // the first tens of openings of the screens resident memory rose by 140
    // KiB with no more memory in use. Grown by what is asked, it follows what
    // is in use.
    mallopt(M_TOP_PAD, 0);
#endif
    QApplication app(argc, argv);
    ui::loadQtJapanese(app);
    QApplication::setApplicationName(QStringLiteral("tavimora"));
    QApplication::setDesktopFileName(QStringLiteral("org.tavimora.Tavimora"));
    const ui::ProgramStyle& style = ui::setUpAppearance(app);

    ui::SystemBeeper beeper;
    ui::SystemDialogs dialogs;
    const std::unique_ptr<ui::PrintSink> printer = ui::makeDefaultPrinter();
    ui::SystemClock clock;
    core::RandomDirections directions = core::RandomDirections::seededFromClock();
    const std::unique_ptr<ui::WindowSystem> windows = ui::makeWindowSystem();
    ui::IdleWorker worker;
    app::Application tavimora({beeper, directions, *printer, dialogs, clock, windows->frames(), windows->screenSaver(),
                               windows->profiles(), worker.pool()});
    tavimora.start();
    ui::setIconOnceShown(tavimora.top());
    const int status = QApplication::exec();
    // For the benchmark: what the style keeps, written where TAVIMORA_STATS names.
    if (const QString stats = qEnvironmentVariable("TAVIMORA_STATS"); !stats.isEmpty()) {
        QFile file(stats);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QByteArray::number(style.keptButtonFaces()) + " button faces\n");
    }
    // Qt 6.4's Wayland plugin can wait for ever as it shuts down: its event
    // thread waits in wl_display_read_events for the main thread, which had
    // prepared a read of its own before its event loop ended, and the main
    // thread waits for the event thread. The windows are closed and nothing
    // is left to write, so on Wayland the process ends here.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
