#include "ui/windows/threadawake.h"

namespace ui::windows {

// Always called on the interactive thread, whose state it is.
void ThreadAwake::keepAwake(QWidget* /*window: the state is the thread's*/)
{
    m_setState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
}

void ThreadAwake::letSleep() { m_setState(ES_CONTINUOUS); }

} // namespace ui::windows
