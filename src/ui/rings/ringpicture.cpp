#include "ui/rings/ringpicture.h"

#include "ui/platform/painttarget.h"
#include "ui/rings/ringshapes.h"
#include "ui/rings/ringstore.h"

#include <QPainter>

namespace ui {

RingPicture::RingPicture(core::Gap gap, QWidget* parent) : QWidget(parent), m_gap(gap)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RingPicture::setBox(const RingBox& box)
{
    m_box = box;
    if (m_shown)
        place(); // else once shown
}

void RingPicture::setLight(const images::DisplayLight& light)
{
    if (light == m_light)
        return;
    m_light = light;
    if (m_shown)
        place();
}

RingKey RingPicture::key(qreal dpr) const { return ringKey(m_gap, m_box, parentWidget(), dpr, m_light); }

void RingPicture::place()
{
    // A picture that does not show its ring covers no pixels: painting
    // around it, or moving it, costs nothing.
    const QRect geometry = m_shown ? key(devicePixelRatioF()).geometry : QRect();
    m_cache = QImage();
    if (geometry != this->geometry())
        setGeometry(geometry); // repaints where it was and where it is
    else
        update();
}

QImage RingPicture::rendered(qreal dpr) const { return rendered(key(dpr)); }

QImage RingPicture::rendered(const RingKey& key) const
{
    const qreal dpr = key.dpr;
    if (!m_cache.isNull() && m_cache.size() == ringImageSize(key) && qFuzzyCompare(m_cache.devicePixelRatio(), dpr))
        return m_cache;
    m_cache = m_store ? m_store->findOrLetGo(key) : QImage();
    if (m_cache.isNull())
        m_cache = ringImage(key); // held while shown; the store keeps what is drawn ahead
    return m_cache;
}

void RingPicture::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    place(); // what is prepared stays in the screen's store
}

void RingPicture::paintEvent(QPaintEvent*)
{
    if (!m_shown || width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    const RingKey ring = key(dpr);
    if (!drawsPixels(p)) { // on paper, the exact box as a shape
        paintRing(p, ring.exact.translated(-QPointF(pos())), m_gap);
        return;
    }
    const QImage image = rendered(ring);
    // The image starts at a whole device pixel of the window; at a fractional
    // ratio this widget's own corner may not, and an image drawn there would
    // be moved to the nearest whole pixel, up to half a pixel off its box.
    const QPointF at = QPointF(ringDeviceArea(ring).topLeft()) / dpr - QPointF(pos());
    p.drawImage(at, image);
}

void RingPicture::hideEvent(QHideEvent*)
{
    m_cache = QImage(); // what is prepared stays in the screen's store
}

} // namespace ui
