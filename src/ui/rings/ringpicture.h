#pragma once
// One Landolt ring picture (an element of Image1). Its box is kept in
// single-precision twips, as the screens set it. The widget covers the whole
// pixels the box touches within its window, and paints the ring at the exact
// box: however large the box, only what the window can show is drawn.
//
// Whether the picture shows its ring is a flag of its
// own, not the widget's visibility: showing a widget under the pointer makes
// Qt ask the X server where the pointer is, a round trip on every
// presentation. A picture that does not show its ring covers no pixels and
// holds no image.
#include "ui/rings/ringimage.h"

#include <QImage>
#include <QWidget>

namespace ui {

class RingStore;

class RingPicture : public QWidget {
    Q_OBJECT
public:
    RingPicture(core::Gap gap, QWidget* parent);
    core::Gap gap() const { return m_gap; }

    void setBox(const RingBox& box);
    float boxLeft() const { return m_box.left; }
    float boxTop() const { return m_box.top; }
    float boxWidth() const { return m_box.width; }
    float boxHeight() const { return m_box.height; }

    // The light of the display the ring is shown on; sRGB's until told.
    // Another light redraws a ring shown at once.
    void setLight(const images::DisplayLight& light);
    // The key of this picture's ring on its window, drawn at `dpr`.
    RingKey key(qreal dpr) const;
    // The ring as painted, in device pixels of this widget's window, from its
    // ring's device area (`ringDeviceArea`).
    QImage rendered(qreal devicePixelRatio) const;
    bool holdsImage() const { return !m_cache.isNull(); }
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // Its window's size changed: a larger window shows more of a large ring.
    void windowResized() { place(); }
    // Where rings drawn ahead are found; none (null) before the store goes.
    void setStore(RingStore* store) { m_store = store; }

protected:
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void place();
    QImage rendered(const RingKey& key) const;

    core::Gap m_gap;
    bool m_shown = false;
    RingBox m_box;
    images::DisplayLight m_light;
    RingStore* m_store = nullptr;
    mutable QImage m_cache;
};

} // namespace ui
