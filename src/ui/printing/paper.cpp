/*
 * Tells painters that draw device pixels from others by their paint engine, and draws the ring and
 * its white square as filled shapes.
 */
#include "ui/printing/paper.h"

#include "images/landolt.h"

#include <QPaintEngine>
#include <QPainter>
#include <QSizeF>

namespace ui {

bool drawsPixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    // A painter that has not begun has no engine and counts as drawing no pixels.
    return engine && engine->type() == QPaintEngine::Raster;
}

void paintAnswerPicture(QPainter& painter, QPointF at, int direction)
{
    painter.fillRect(QRectF(at, QSizeF(images::kAnswerPixels, images::kAnswerPixels)), Qt::white);
    paintRing(painter, images::kAnswerRing.translated(at), direction);
}

void paintRing(QPainter& painter, const QRectF& box, int direction)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(images::ringPath(box, direction));
    painter.restore();
}

} // namespace ui
