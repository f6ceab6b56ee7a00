// Compiled with the form room's include paths by the rooms test: a form source must
// not be able to include a ring picture, which belongs to a later room.
#include "ui/rings/ringpicture.h"
