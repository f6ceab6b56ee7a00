/*
 * Paints the shapes, captions and button faces, and handles Return for buttons. ShapeWidget and
 * CaptionLabel each take a short path in the common case and do the full drawing otherwise.
 * GraphicalButton inherits its keys from CommandButton and replaces only the painting.
 */
#include "ui/form/plaincontrols.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace ui {

ShapeWidget::ShapeWidget(bool rounded, QColor fill, int borderWidth, QWidget* parent)
    : QWidget(parent), m_rounded(rounded), m_fill(fill), m_borderWidth(borderWidth)
{
    // Clicks go to whatever lies beneath the shape, as if it were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent* event)
{
    // The corner radius is an eighth of the shorter side: 80 x 40 gives 5. With a border of 1 the
    // margin below is then 1 + 1 + 5 = 7 pixels on each side.
    const qreal radius = std::min(width(), height()) / 8.0;
    // A button inside the shape pressed and released exposes only the inside,
    // clear of the border, its corners and their antialiased edges: there the
    // shape is its fill, or nothing, and the border need not be stroked.
    const int clear = m_borderWidth + 1 + (m_rounded ? int(std::ceil(radius)) : 0);
    if (rect().adjusted(clear, clear, -clear, -clear).contains(event->rect())) {
        if (m_fill.isValid())
            QPainter(this).fillRect(event->rect(), m_fill);
        return;
    }
    QPainter p(this);
    // A pen is centred on the line it follows, so the outline moves in by half its width;
    // otherwise the outer half would be cut off at the widget's edge.
    const qreal inset = m_borderWidth / 2.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(QPen(palette().color(QPalette::WindowText), m_borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(m_fill.isValid() ? QBrush(m_fill) : Qt::NoBrush);
    if (m_rounded) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

void CaptionLabel::paintEvent(QPaintEvent* event)
{
    const QString caption = text();
    // Without an ideographic space QLabel draws the caption, word wrap included. Past this point
    // the caption is drawn as a single line from the top.
    if (!caption.contains(QChar(0x3000))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    QTextLayout layout(caption, font(), this);
    QTextCharFormat narrow;
    narrow.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // Takes a third of the font's size off the space's advance: at 12 pixels a full-em space
    // shrinks from 12 to 8. QFontInfo gives the pixel size even for a font set in points.
    narrow.setFontLetterSpacing(-QFontInfo(font()).pixelSize() / 3.0);
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == QChar(0x3000))
            ranges.append({int(i), 1, narrow});
    layout.setFormats(ranges);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the line does not break. The layout therefore cannot centre the text, and x
    // is worked out below from its natural width.
    line.setLineWidth(1e6);
    layout.endLayout();
    const QRect area = contentsRect();
    const qreal x =
        (alignment() & Qt::AlignHCenter) ? area.left() + (area.width() - line.naturalTextWidth()) / 2 : area.left();
    p.setPen(palette().color(QPalette::WindowText));
    layout.draw(&p, QPointF(x, area.top()));
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Return is handled in keyPressEvent() alone, and no button becomes a dialog's default by
    // taking the focus.
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries the keypad modifier, so that one is ignored; with Ctrl, Shift or
    // Alt the key goes to QPushButton.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat()) // a held key presses once
            click();
        // Repeats end here too, still accepted, so a held key does not travel on to the parent.
        return;
    }
    QPushButton::keyPressEvent(event);
}

GraphicalButton::GraphicalButton(const QString& caption, QColor face, QWidget* parent)
    : CommandButton(caption, parent), m_face(face)
{}

GraphicalButton::~GraphicalButton() = default;

void GraphicalButton::setPicture(std::unique_ptr<ButtonPicture> picture)
{
    // The button owns the picture and the previous one is destroyed; null brings the caption back.
    m_picture = std::move(picture);
    update();
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor face = m_face.isValid() ? m_face : palette().color(QPalette::Button);
    p.fillRect(r, face);
    if (m_picture) { // centred at its own size
        const QSize size = m_picture->size();
        // Rounded to whole pixels so that the picture is not blurred by a half-pixel offset: 33
        // wide in 80 gives 23.5, drawn at 24. While pressed it shifts one pixel right and down, as
        // the caption does.
        const QPointF at =
            QPointF(std::round((width() - size.width()) / 2.0), std::round((height() - size.height()) / 2.0))
            + (isDown() ? QPointF(1, 1) : QPointF());
        m_picture->paint(p, at);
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
    // Drawn after the light lines, so the two corners they share take this colour.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (hasFocus()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // drawRect() reaches one pixel past the rectangle's size, hence -4 against 3: in a button
        // 100 wide the outline runs from 3 to 96, three pixels clear on both sides.
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

} // namespace ui
