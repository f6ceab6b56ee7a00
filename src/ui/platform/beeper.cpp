/*
 * Passes the program's beep on to Qt, which sounds the desktop's.
 */
#include "ui/platform/beeper.h"

#include <QApplication>

namespace ui {

void SystemBeeper::beep() { QApplication::beep(); }

} // namespace ui
