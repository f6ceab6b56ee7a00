#pragma once
// The screen kept awake on Windows: while rings are shown, the interactive
// thread's execution state says that the display and the system are needed
// (SetThreadExecutionState), so that neither the display's power saving, the
// screen saver nor the lock for idleness starts. The state is the thread's:
// Windows lets go of it when the program ends.
#include "ui/platform/windowsystem.h"

#include <windows.h>

namespace ui::windows {

class ThreadAwake final : public ScreenSaver {
public:
    using SetState = EXECUTION_STATE(WINAPI*)(EXECUTION_STATE);
    // `setState` is Windows's own but in tests.
    explicit ThreadAwake(SetState setState = &::SetThreadExecutionState) : m_setState(setState) {}
    void keepAwake(QWidget* window) override;
    void letSleep() override;

private:
    SetState m_setState;
};

} // namespace ui::windows
