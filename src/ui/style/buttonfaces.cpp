/*
 * Paints a push button's face by copying a kept pixmap, and has the base style draw one only when
 * no kept face matches its key of size, scale, state, features, direction and colours.
 */
#include "ui/style/buttonfaces.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTransform>

namespace ui {

bool ButtonFaces::draw(const QStyle& base, const QStyleOption& option, QPainter& painter, const QWidget* widget)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    if (!button || option.rect.isEmpty() || painter.deviceTransform().type() > QTransform::TxTranslate)
        return false;
    const qreal scale = painter.device()->devicePixelRatioF();
    const FaceKey key = keyOf(*button, scale);
    auto found = m_faces.constFind(key);
    if (found == m_faces.cend()) {
        // Emptied before the insertion, so at most kMaxFaces are ever held.
        if (m_faces.size() >= kMaxFaces)
            m_faces.clear();
        // Device pixels: an 80 by 25 button at scale 1.25 gets 100 by 31.
        QPixmap face((QSizeF(option.rect.size()) * scale).toSize());
        face.setDevicePixelRatio(scale);
        face.fill(Qt::transparent);
        QStyleOptionButton atOrigin = *button;
        // The key leaves out the position, so equal buttons in different places share one face.
        atOrigin.rect.moveTopLeft(QPoint());
        QPainter facePainter(&face);
        base.drawPrimitive(QStyle::PE_PanelButtonCommand, &atOrigin, &facePainter, widget);
        // Ended first, as copying a pixmap still being painted on would duplicate its pixels.
        facePainter.end();
        found = m_faces.insert(key, face);
    }
    painter.drawPixmap(option.rect.topLeft(), *found);
    return true;
}

ButtonFaces::FaceKey ButtonFaces::keyOf(const QStyleOptionButton& option, qreal scale)
{
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    // The initial m_group is no real group, so the first call fills m_colours.
    if (option.palette.cacheKey() != m_paletteKey || group != m_group) {
        m_paletteKey = option.palette.cacheKey();
        m_group = group;
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            m_colours[std::size_t(role)] = option.palette.color(group, QPalette::ColorRole(role)).rgba();
    }
    return {option.rect.size(), scale, uint(option.state), uint(option.features), uint(option.direction), m_colours};
}

} // namespace ui
