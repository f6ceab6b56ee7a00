/*
 * Sets up Qt, the system services and the window controller, then runs the event loop.
 */
#include "chart/direction.h"
#include "shell/application.h"
#include "shell/printing.h"
#include "shell/services.h"
#include "shell/toolkit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavimora"));
    QApplication::setDesktopFileName(QStringLiteral("tavimora"));
    shell::setUpApplication(app);

    // The services are passed by reference, so they are declared before tavimora and destroyed
    // after it.
    shell::SystemBeeper beeper;
    shell::SystemDialogs dialogs;
    shell::DefaultPrinter printer;
    chart::DirectionDraw draw = chart::DirectionDraw::seededFromClock();
    shell::Application tavimora(beeper, draw, printer, dialogs);
    tavimora.start();
    return QApplication::exec();
}
