// Builds without X11: windows are placed by Qt's screen geometry alone, with
// no frame known before a window is shown.
#include "ui/platform/windowsystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

class QtFrames : public WindowFrames {
public:
    bool placesWindows() const override { return QGuiApplication::platformName() != QLatin1String("wayland"); }
    void askFrame(QWidget*) override {}
    std::optional<QMargins> expectedFrame(QWidget*) override { return QMargins(); }
    void frameUnanswered() override {}
    QMargins frame(QWidget* window) const override
    {
        const QWindow* handle = window->windowHandle();
        return handle ? handle->frameMargins() * window->devicePixelRatioF() : QMargins();
    }
    void keepAbove(QWidget*, QWidget*) override {} // the owner widget tells the platform
    void showFirstPaints() override {}
};

// The desktop's D-Bus services are asked instead.
class QtScreenSaver : public ScreenSaver {
public:
    void keepScreenAwake(bool) override {}
};

// No profile can be read: every monitor is taken to be sRGB.
class QtProfiles : public DisplayProfiles {
public:
    QByteArray displayProfile(const QScreen*, qsizetype) const override { return {}; }
    void watchDisplayProfiles(std::function<void()>) override {}
};

} // namespace

std::unique_ptr<WindowSystem> makeWindowSystem()
{
    return std::make_unique<WindowSystemOf<QtFrames, QtScreenSaver, QtProfiles>>();
}

} // namespace ui
