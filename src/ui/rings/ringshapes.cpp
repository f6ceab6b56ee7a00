/*
 * Draws a ring, or an answer picture on its white square, as vector shapes; both take their
 * outline from images::ringPath.
 */
#include "ui/rings/ringshapes.h"

#include "images/landolt.h"

#include <QPainter>
#include <QSizeF>

namespace ui {

void paintRing(QPainter& painter, const QRectF& box, int direction)
{
    // The caller's pen, brush and antialiasing come back with restore().
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(images::ringPath(box, direction));
    painter.restore();
}

void paintAnswerPicture(QPainter& painter, QPointF at, int direction)
{
    painter.fillRect(QRectF(at, QSizeF(images::kAnswerPixels, images::kAnswerPixels)), Qt::white);
    paintRing(painter, images::kAnswerRing.translated(at), direction);
}

} // namespace ui
