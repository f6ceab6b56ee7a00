// Compiled with the screens room's include paths by the rooms test: a screen
// must not be able to include a system room's header; only main() makes the
// system's parts and hands them in.
#include "ui/linux/x11profiles.h"
#include "ui/windows/threadawake.h"
