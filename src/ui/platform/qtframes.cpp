#include "ui/platform/qtframes.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace ui {

bool QtFrames::placesWindows() const { return QGuiApplication::platformName() != QLatin1String("wayland"); }

QMargins QtFrames::frame(QWidget* window) const
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() * window->devicePixelRatioF() : QMargins();
}

} // namespace ui
