// A build for a system without a room of its own: windows are placed by Qt's
// screen geometry alone, the screen is not held awake, and every monitor is
// taken to be sRGB.
#include "ui/platform/qtframes.h"
#include "ui/platform/windowsystem.h"

namespace ui {
namespace {

class NoScreenSaver : public ScreenSaver {
public:
    void keepAwake(QWidget*) override {}
    void letSleep() override {}
};

class NoProfiles : public DisplayProfiles {
public:
    QByteArray displayProfile(const QScreen*, qsizetype) const override { return {}; }
    void watchDisplayProfiles(std::function<void()>) override {}
};

} // namespace

std::unique_ptr<WindowSystem> makeWindowSystem()
{
    return std::make_unique<WindowSystemOf<QtFrames, NoScreenSaver, NoProfiles>>();
}

} // namespace ui
