#pragma once
// The windows' frames as Qt's screen geometry knows them: nothing is known
// before a window is shown, and the frame once it is shown is the platform
// window's, told by the window's own show and move events. What Windows,
// Wayland and a build without X11 have.
#include "ui/platform/windowsystem.h"

#include <QHash>
#include <QObject>

namespace ui {

class QtFrames : public WindowFrames {
public:
    QtFrames();
    ~QtFrames() override;
    // Not where a compositor places every window (Wayland).
    bool placesWindows() const override;
    void askFrame(QWidget*) override {}
    std::optional<QMargins> expectedFrame(QWidget*) override { return QMargins(); }
    void frameUnanswered() override {}
    QMargins frame(QWidget* window) const override;
    void watchFrame(QWidget* window, std::function<void()> changed) override;
    void unwatchFrame(QWidget* window) override;
    void keepAbove(QWidget*, QWidget*) override {} // the owner widget tells the platform
    void showFirstPaints() override {}

private:
    class Events;
    std::unique_ptr<Events> m_events;
};

} // namespace ui
