// Compiled with the core's include paths only, by the layers test: a core
// source must not be able to include a screen.
#include "ui/screens/topscreen.h"
