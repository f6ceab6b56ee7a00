#include "ui/paper.h"

#include "images/landolt.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace ui {

bool drawsPixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

namespace {

class PaperStyle final : public QProxyStyle {
public:
    explicit PaperStyle(QStyle* base) : QProxyStyle(base) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelButtonCommand && !drawsPixels(*painter))
            paintButtonFace(*painter, *option);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    static void paintButtonFace(QPainter& painter, const QStyleOption& option)
    {
        const QColor button = option.palette.color(QPalette::Button);
        const QColor outline = option.palette.color(QPalette::Window).darker(140);
        const bool down = option.state & (State_Sunken | State_On);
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
};

} // namespace

QStyle* paperStyle(QStyle* base) { return new PaperStyle(base); }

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
