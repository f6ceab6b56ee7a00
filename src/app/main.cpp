#include "app/application.h"
#include "core/direction.h"
#include "ui/clock.h"
#include "ui/printing.h"
#include "ui/services.h"
#include "ui/toolkit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavimora"));
    QApplication::setDesktopFileName(QStringLiteral("org.tavimora.Tavimora"));
    ui::setUpApplication(app);

    ui::SystemBeeper beeper;
    ui::SystemDialogs dialogs;
    ui::DefaultPrinter printer;
    ui::SystemClock clock;
    core::DirectionDraw draw = core::DirectionDraw::seededFromClock();
    app::Application tavimora({beeper, draw, printer, dialogs, clock});
    tavimora.start();
    return QApplication::exec();
}
