/*
 * Pairs one keepAwake with one letSleep through a flag, so repeated holds or releases pass nothing
 * on.
 */
#include "ui/platform/screenawake.h"

#include "ui/platform/windowsystem.h"

namespace ui {

ScreenAwake::ScreenAwake(ScreenSaver& screenSaver, QObject* parent) : QObject(parent), m_screenSaver(screenSaver) {}

// May call letSleep, so the screen saver must outlive this object.
ScreenAwake::~ScreenAwake() { release(); }

void ScreenAwake::hold(QWidget* window)
{
    if (m_held)
        return;
    m_held = true;
    m_screenSaver.keepAwake(window);
}

void ScreenAwake::release()
{
    if (!m_held)
        return;
    m_held = false;
    m_screenSaver.letSleep();
}

} // namespace ui
