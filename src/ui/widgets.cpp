#include "ui/widgets.h"

#include "images/landolt.h"
#include "ui/twips.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>
#include <QStyleOptionButton>
#include <cmath>

namespace ui {

ShapeWidget::ShapeWidget(bool rounded, QColor fill, int borderWidth, QWidget* parent)
    : QWidget(parent), m_rounded(rounded), m_fill(fill), m_borderWidth(borderWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const qreal inset = m_borderWidth / 2.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(QPen(palette().color(QPalette::WindowText), m_borderWidth, Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    p.setBrush(m_fill.isValid() ? QBrush(m_fill) : Qt::NoBrush);
    if (m_rounded) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radius = std::min(width(), height()) / 8.0;
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

void CaptionLabel::paintEvent(QPaintEvent* event)
{
    const QString caption = text();
    if (!caption.contains(QChar(0x3000))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    QTextLayout layout(caption, font(), this);
    QTextCharFormat narrow;
    narrow.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    narrow.setFontLetterSpacing(-QFontInfo(font()).pixelSize() / 3.0);
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == QChar(0x3000))
            ranges.append({int(i), 1, narrow});
    layout.setFormats(ranges);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QRect area = contentsRect();
    const qreal x = (alignment() & Qt::AlignHCenter) ? area.left() + (area.width() - line.naturalTextWidth()) / 2
                                                      : area.left();
    p.setPen(palette().color(QPalette::WindowText));
    layout.draw(&p, QPointF(x, area.top()));
}

GraphicalButton::GraphicalButton(const QString& caption, QColor face, QWidget* parent)
    : QPushButton(caption, parent), m_face(face)
{
}

void GraphicalButton::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor face = m_face.isValid() ? m_face : palette().color(QPalette::Button);
    p.fillRect(r, face);
    if (!m_picture.isNull()) {
        const QPoint at((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2);
        p.drawImage(at + (isDown() ? QPoint(1, 1) : QPoint()), m_picture);
    } else {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(r.translated(isDown() ? QPoint(1, 1) : QPoint()), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    // A raised bevel, sunken while pressed.
    const QColor light = isDown() ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = isDown() ? QColor(255, 255, 255) : QColor(64, 64, 64);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (hasFocus()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

RingPicture::RingPicture(int direction, QWidget* parent) : QWidget(parent), m_direction(direction)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RingPicture::setBox(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    const QRectF exact = twips::toRectF(left, top, width, height, twips::logicalDpi());
    const QPoint topLeft(static_cast<int>(std::floor(exact.left())), static_cast<int>(std::floor(exact.top())));
    const QPoint bottomRight(static_cast<int>(std::ceil(exact.right())), static_cast<int>(std::ceil(exact.bottom())));
    setGeometry(QRect(topLeft, bottomRight - QPoint(1, 1)));
    m_cache = QImage();
    update();
}

QImage RingPicture::rendered(qreal dpr) const
{
    const QSize size(static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
    if (m_cache.size() == size && qFuzzyCompare(m_cache.devicePixelRatio(), dpr))
        return m_cache;
    // The box in this widget's device pixels.
    const QRectF exact = twips::toRectF(m_left, m_top, m_width, m_height, twips::logicalDpi());
    const QRectF box((exact.left() - x()) * dpr, (exact.top() - y()) * dpr, exact.width() * dpr,
                     exact.height() * dpr);
    m_cache = images::renderRing(size, box, m_direction);
    m_cache.setDevicePixelRatio(dpr);
    return m_cache;
}

void RingPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(QPointF(0, 0), rendered(devicePixelRatioF()));
}

} // namespace ui
