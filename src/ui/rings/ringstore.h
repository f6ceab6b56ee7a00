#pragma once
// Ring images drawn ahead of the presentations that may need them, on a
// worker thread that runs only when the machine is otherwise idle, and kept
// within a byte budget.
//
// Nothing on the screen ever waits for the worker: on a busy machine a thread
// of idle priority may get no processor for seconds. A ring that is not kept
// when it is wanted is drawn by whoever wants it, and a drawing of it still
// under way on the worker is let go when it comes.
#include "ui/rings/ringimage.h"

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <memory>
#include <optional>

class QThreadPool;

namespace ui {

class RingStore {
public:
    using Key = RingKey;
    // Enough for every ring a step can show, even rings that fill the
    // window at 96 dpi (0.7 MB each); a larger image (a ring filling a window
    // of twice the size or more) is drawn when it is shown and neither drawn
    // ahead nor kept.
    static constexpr qsizetype kBudget = 8 * 1024 * 1024;
    static constexpr qsizetype kLargest = kBudget / 4;

    explicit RingStore(QThreadPool& worker); // draws ahead on `worker`
    ~RingStore();                            // lets go of the drawing under way: never waits for it
    RingStore(const RingStore&) = delete;
    RingStore& operator=(const RingStore&) = delete;

    // The image of `key` if it is kept now, otherwise null. If it is being
    // drawn, that drawing is let go: the caller draws the ring itself.
    QImage findOrLetGo(const Key& key);
    bool contains(const Key& key) const; // kept now
    qsizetype bytes() const;

    // Draws these rings ahead, in this order, in place of any still waiting;
    // kept rings that are neither among them nor `shown` are let go.
    void prepare(const QList<Key>& keys, const std::optional<Key>& shown = {});
    void stop(); // nothing more is drawn ahead
    // Draws every ring still asked for on this thread and keeps it, letting
    // go of the worker's drawing (for tests: no waiting on the worker).
    void prepareNow();
    bool drawing() const { return m_drawing != nullptr; } // the worker has a ring of ours
    // Nothing waits to be drawn and nothing is being drawn: the last prepare is done.
    bool idle() const { return m_waiting.isEmpty() && !m_drawing; }

private:
    struct Drawing;
    void startNext();
    void collect(); // files the ring the worker has drawn and starts the next
    // The next ring waiting that is not kept and fits: its image, made here.
    std::optional<std::pair<Key, QImage>> takeNext();
    void keep(const Key& key, const QImage& image);

    QThreadPool& m_worker;
    QList<std::pair<Key, QImage>> m_images;
    QList<Key> m_waiting;
    std::shared_ptr<Drawing> m_drawing; // on the worker, at most one
    QFutureWatcher<QImage> m_watcher;   // tells when it has come
};

} // namespace ui
