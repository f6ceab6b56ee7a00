#pragma once
// The program's worker: one thread of idle priority, which runs only on an
// otherwise idle core. main() makes it and hands it to the ring stores.
#include <QThreadPool>

namespace ui {

class IdleWorker {
public:
    IdleWorker();
    // Never waits for a task under way: if one is, the pool is left to end
    // with the process.
    ~IdleWorker();
    IdleWorker(const IdleWorker&) = delete;
    IdleWorker& operator=(const IdleWorker&) = delete;

    QThreadPool& pool() { return *m_pool; }

private:
    QThreadPool* m_pool;
};

} // namespace ui
