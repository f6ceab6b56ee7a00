#include "ui/rings/ringstore.h"

#include <QPromise>
#include <QRunnable>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

namespace ui {

namespace {

enum State : int { Queued, Running, Abandoned };

} // namespace

// A ring on its way: what the worker needs and nothing of the store's, so it
// may outlive the store. Who takes it from Queued decides: the worker draws
// it, or the store abandons it and frees its image before the worker starts.
struct RingStore::Drawing {
    Key key;
    QImage image;
    QPromise<QImage> promise;
    std::atomic<int> state = Queued;
    bool letGo = false; // the main thread's alone: its result is not kept
};

RingStore::RingStore(QThreadPool& worker) : m_worker(worker)
{
    QObject::connect(&m_watcher, &QFutureWatcherBase::finished, &m_watcher, [this] { collect(); });
}

RingStore::~RingStore()
{
    m_waiting.clear();
    if (m_drawing) {
        int queued = Queued;
        if (m_drawing->state.compare_exchange_strong(queued, Abandoned))
            m_drawing->image = QImage(); // never started: its memory goes now
    }
}

QImage RingStore::findOrLetGo(const Key& key)
{
    for (const auto& [k, image] : m_images)
        if (k == key)
            return image;
    if (m_drawing && m_drawing->key == key)
        m_drawing->letGo = true; // drawn by the caller: the worker's copy is not wanted
    return {};
}

bool RingStore::contains(const Key& key) const
{
    return std::any_of(m_images.begin(), m_images.end(), [&key](const auto& entry) { return entry.first == key; });
}

qsizetype RingStore::bytes() const
{
    qsizetype total = 0;
    for (const auto& entry : m_images)
        total += entry.second.sizeInBytes();
    return total;
}

void RingStore::prepare(const QList<Key>& keys, const std::optional<Key>& shown)
{
    // What the next presentation cannot show makes room for what it can; the
    // ring on the screen stays, as a later presentation may show it again.
    m_images.removeIf([&](const auto& entry) { return entry.first != shown && !keys.contains(entry.first); });
    m_waiting = keys;
    if (m_drawing && !keys.contains(m_drawing->key))
        m_drawing->letGo = true;
    startNext();
}

void RingStore::stop() { m_waiting.clear(); }

std::optional<std::pair<RingStore::Key, QImage>> RingStore::takeNext()
{
    while (!m_waiting.isEmpty()) {
        const Key key = m_waiting.takeFirst();
        if (contains(key) || (m_drawing && m_drawing->key == key && !m_drawing->letGo))
            continue;
        const QSize size = ringImageSize(key);
        if (size.isEmpty() || qsizetype(size.width()) * size.height() > kLargest) // a byte a pixel at least
            continue;
        QImage image = blankRingImage(key);
        if (image.sizeInBytes() > kLargest) // rows are whole words
            continue;
        if (bytes() + image.sizeInBytes() > kBudget) {
            m_waiting.clear(); // what does not fit is drawn when it is shown
            return std::nullopt;
        }
        return std::pair{key, std::move(image)};
    }
    return std::nullopt;
}

void RingStore::startNext()
{
    if (m_drawing) // one at a time: the next starts when this one has come
        return;
    auto next = takeNext();
    if (!next)
        return;
    // The image is made here, from the main thread's heap, which the
    // program's other images reuse once it is let go; made on the worker, it
    // would come from a heap of the worker's own, which keeps what is freed to it.
    auto drawing = std::make_shared<Drawing>();
    drawing->key = next->first;
    drawing->image = std::move(next->second);
    drawing->promise.start();
    m_drawing = drawing;
    m_watcher.setFuture(drawing->promise.future());
    m_worker.start([drawing] {
        int queued = Queued;
        if (drawing->state.compare_exchange_strong(queued, Running)) {
            QImage image = std::move(drawing->image); // the one reference: drawn in place
            drawRingInto(drawing->key, image);
            drawing->promise.addResult(std::move(image));
        }
        drawing->promise.finish();
    });
}

void RingStore::collect()
{
    if (!m_drawing)
        return;
    const std::shared_ptr<Drawing> done = std::exchange(m_drawing, nullptr);
    const QFuture<QImage> drawn = m_watcher.future();
    // Whatever was asked meanwhile, the budget was kept when the drawing started.
    if (!done->letGo && drawn.resultCount() > 0 && !contains(done->key))
        keep(done->key, drawn.result());
    startNext();
}

void RingStore::keep(const Key& key, const QImage& image) { m_images.append({key, image}); }

void RingStore::prepareNow()
{
    if (m_drawing && !m_drawing->letGo) {
        m_waiting.prepend(m_drawing->key); // drawn here instead
        m_drawing->letGo = true;
    }
    const std::shared_ptr<Drawing> away = m_drawing;
    m_drawing = nullptr; // out of the way of what follows; its result is let go
    while (auto next = takeNext()) {
        drawRingInto(next->first, next->second);
        keep(next->first, next->second);
    }
    m_drawing = away;
}

} // namespace ui
