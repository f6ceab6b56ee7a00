// The window system on Windows: Qt places the windows and knows their frames;
// Win32 keeps the screen awake and gives each monitor's colour profile.
#include "ui/platform/qtframes.h"
#include "ui/platform/windowsystem.h"
#include "ui/windows/iccprofiles.h"
#include "ui/windows/threadawake.h"

namespace ui {

std::unique_ptr<WindowSystem> makeWindowSystem()
{
    return std::make_unique<WindowSystemOf<QtFrames, windows::ThreadAwake, windows::IccProfiles>>();
}

} // namespace ui
