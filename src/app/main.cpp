#include "app/application.h"
#include "core/direction.h"
#include "ui/clock.h"
#include "ui/printing.h"
#include "ui/services.h"
#include "ui/look.h"
#include "ui/paper.h"
#include "ui/ringstore.h"
#include "ui/windowsystem.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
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
    QApplication::setApplicationName(QStringLiteral("tavimora"));
    QApplication::setDesktopFileName(QStringLiteral("org.tavimora.Tavimora"));
    ui::setUpApplication(app);

    ui::SystemBeeper beeper;
    ui::SystemDialogs dialogs;
    ui::DefaultPrinter printer;
    ui::SystemClock clock;
    core::DirectionDraw draw = core::DirectionDraw::seededFromClock();
    app::Application tavimora({beeper, draw, printer, dialogs, clock, ui::platformWindowSystem(), ui::idleWorker()});
    tavimora.start();
    const int status = QApplication::exec();
    // For the benchmark: what the style keeps, written where TAVIMORA_STATS names.
    if (const QString stats = qEnvironmentVariable("TAVIMORA_STATS"); !stats.isEmpty()) {
        QFile file(stats);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QByteArray::number(ui::keptButtonFaces(QApplication::style())) + " button faces\n");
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
