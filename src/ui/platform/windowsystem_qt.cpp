// Builds without X11: windows are placed by Qt's screen geometry alone, with
// no frame known before a window is shown.
#include "ui/platform/windowsystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

class QtWindowSystem : public WindowSystem {
public:
    bool placesWindows() const override { return QGuiApplication::platformName() != QLatin1String("wayland"); }
    QMargins expectedFrame(QWidget*) const override { return {}; }
    QMargins frame(QWidget* window) const override
    {
        const QWindow* handle = window->windowHandle();
        return handle ? handle->frameMargins() * window->devicePixelRatioF() : QMargins();
    }
    void keepAbove(QWidget*, QWidget*) const override {} // the owner widget tells the platform
    void showFirstPaints() const override {}
    void keepScreenAwake(bool) const override {} // the desktop's D-Bus services are asked instead
    // No profile can be read: every monitor is taken to be sRGB.
    QByteArray displayProfile(const QScreen*, qsizetype) const override { return {}; }
    void watchDisplayProfiles(std::function<void()>) const override {}
};

} // namespace

std::unique_ptr<WindowSystem> makeWindowSystem() { return std::make_unique<QtWindowSystem>(); }

} // namespace ui
