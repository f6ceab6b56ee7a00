#pragma once
// The plain controls Qt has no exact match for: shapes, labels whose
// ideographic spaces fit, and buttons that Return presses, with a flat face
// colour and perhaps a picture.
#include <QLabel>
#include <QPointF>
#include <QPushButton>
#include <QSize>
#include <QWidget>
#include <memory>

namespace ui {

// A rectangle or rounded rectangle: border width in pixels, filled or transparent.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(bool rounded, QColor fill, int borderWidth, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_rounded;
    QColor m_fill; // invalid: transparent inside
    int m_borderWidth;
};

// A label. The substitute font's ideographic space is a full em, the design
// font's narrower: a caption with a run of them (the gap an entry box sits in,
// the unit after it) is drawn with those spaces narrowed to fit the label.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button that Return and the keypad's Enter press as well as Space, as
// buttons do in desktop programs, though no button here is a default button.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// What a graphical button shows in place of its caption.
class ButtonPicture {
public:
    virtual ~ButtonPicture() = default;
    virtual QSize size() const = 0; // logical pixels
    // Paints the picture with its top left corner at `at`, at its own size.
    virtual void paint(QPainter& painter, QPointF at) const = 0;
};

// A button whose face is one flat colour, with a caption or a picture centred
// at the picture's own size (never scaled).
class GraphicalButton : public CommandButton {
    Q_OBJECT
public:
    GraphicalButton(const QString& caption, QColor face, QWidget* parent);
    ~GraphicalButton() override;
    void setPicture(std::unique_ptr<ButtonPicture> picture);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_face;
    std::unique_ptr<ButtonPicture> m_picture; // none: the caption
};

} // namespace ui
