#include "ui/platform/idleworker.h"

#include <QThread>

namespace ui {

IdleWorker::IdleWorker() : m_pool(new QThreadPool)
{
    m_pool->setMaxThreadCount(1);
    m_pool->setThreadPriority(QThread::IdlePriority);
}

IdleWorker::~IdleWorker()
{
    m_pool->clear(); // what has not started never will
    // On a busy machine a thread of idle priority may get no processor for
    // seconds: a ring under way is not waited for. Its pool stays reachable
    // from the running thread until the process ends.
    if (m_pool->waitForDone(0))
        delete m_pool;
}

} // namespace ui
