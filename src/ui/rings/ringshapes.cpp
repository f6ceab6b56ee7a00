/*
 * Fills ring paths through the caller's painter, whose own pen, brush and hints are restored
 * afterwards.
 */
#include "ui/rings/ringshapes.h"

#include "images/landolt.h"

#include <QPainter>
#include <QSizeF>

namespace ui {

void paintRing(QPainter& painter, const QRectF& box, core::Gap gap)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // An outline would reach past the box by half the pen's width.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(images::ringPath(box, gap));
    painter.restore();
}

void paintAnswerPicture(QPainter& painter, QPointF at, core::Gap gap)
{
    // White goes first, or it would cover the ring.
    painter.fillRect(QRectF(at, QSizeF(images::kAnswerPixels, images::kAnswerPixels)), Qt::white);
    paintRing(painter, images::kAnswerRing.translated(at), gap);
}

} // namespace ui
