#include "ui/platform/screenawake.h"

#include "ui/platform/windowsystem.h"

namespace ui {

ScreenAwake::ScreenAwake(ScreenSaver& screenSaver, QObject* parent)
    : QObject(parent), m_displaySaver(screenSaver), m_session(new SessionHolds(this))
{}

ScreenAwake::~ScreenAwake() { release(); }

void ScreenAwake::hold(QWidget* window)
{
    if (m_held)
        return;
    m_held = true;
    m_displaySaver.keepScreenAwake(true);
    m_session->take(window);
}

void ScreenAwake::release()
{
    if (!m_held)
        return;
    m_held = false;
    m_displaySaver.keepScreenAwake(false);
    m_session->drop();
}

} // namespace ui
