/*
 * Chooses how a push button's face is painted: as shapes where the painter does not draw pixels,
 * else from the kept faces, with the base style taking other elements and faces that ButtonFaces
 * declines.
 */
#include "ui/style/programstyle.h"

#include "ui/platform/painttarget.h"

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QStyleOption>

namespace ui {
namespace {

void paintButtonFace(QPainter& painter, const QStyleOption& option)
{
    const QColor button = option.palette.color(QPalette::Button);
    const QColor outline = option.palette.color(QPalette::Window).darker(140);
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    // The one-wide pen straddles its path: inset by half, an 80-wide face runs from 0.5 to 79.5
    // and its outline stays within 0 to 80.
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

} // namespace

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base) {}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_PanelButtonCommand && !drawsPixels(*painter))
        paintButtonFace(*painter, *option);
    else if (element != PE_PanelButtonCommand || !m_faces.draw(*baseStyle(), *option, *painter, widget))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace ui
