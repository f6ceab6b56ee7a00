/*
 * Paints the ring as shapes on paper, and on a screen from an image kept between paints.
 */
#include "ui/rings/answerpicture.h"

#include "images/landolt.h"
#include "ui/platform/painttarget.h"
#include "ui/rings/ringshapes.h"

#include <QPaintDevice>
#include <QPainter>

namespace ui {

QSize AnswerPicture::size() const { return {images::kAnswerPixels, images::kAnswerPixels}; }

void AnswerPicture::paint(QPainter& painter, QPointF at) const
{
    if (!drawsPixels(painter)) {
        paintAnswerPicture(painter, at, m_gap); // on paper, at the page's resolution
        return;
    }
    const qreal dpr = painter.device()->devicePixelRatioF();
    // Drawn at the first paint and again when the ratio changes, say from 1 to 1.5; otherwise
    // reused.
    if (m_image.isNull() || !qFuzzyCompare(m_image.devicePixelRatio(), dpr))
        m_image = images::answerPicture(m_gap, dpr);
    painter.drawImage(at, m_image);
}

} // namespace ui
