// Builds without D-Bus: the session has no holds of its own to ask for; the
// display's own (the window system's ScreenSaver) is all there is.
#include "ui/platform/sessionholds.h"

namespace ui {

struct SessionHolds::Services {};

SessionHolds::SessionHolds(QObject* parent) : QObject(parent) {}
SessionHolds::~SessionHolds() = default;
void SessionHolds::take(QWidget* /*window*/) {}
void SessionHolds::drop() {}

} // namespace ui
