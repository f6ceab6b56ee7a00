#pragma once
// The windows' frames as Qt's screen geometry knows them: nothing is known
// before a window is shown, and the frame once it is shown is the platform
// window's. What Windows, Wayland and a build without X11 have.
#include "ui/platform/windowsystem.h"

namespace ui {

class QtFrames : public WindowFrames {
public:
    // Not where a compositor places every window (Wayland).
    bool placesWindows() const override;
    void askFrame(QWidget*) override {}
    std::optional<QMargins> expectedFrame(QWidget*) override { return QMargins(); }
    void frameUnanswered() override {}
    QMargins frame(QWidget* window) const override;
    void keepAbove(QWidget*, QWidget*) override {} // the owner widget tells the platform
    void showFirstPaints() override {}
};

} // namespace ui
