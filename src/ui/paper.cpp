#include "ui/paper.h"

#include "images/landolt.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionButton>

namespace ui {

bool drawsPixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

void paintButtonFace(QPainter& painter, const QStyleOptionButton& option)
{
    const QColor button = option.palette.color(QPalette::Button);
    const QColor outline = option.palette.color(QPalette::Window).darker(140);
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const QRectF face = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0, button.lighter(124));
    shade.setColorAt(1, button);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(down ? QBrush(button.darker(110)) : QBrush(shade));
    painter.drawRoundedRect(face, 2, 2);
    painter.restore();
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
