#pragma once
// The program's style: a base style (Fusion), with push buttons' faces kept
// on the screen and drawn as shapes on paper.
#include "ui/style/buttonfaces.h"

#include <QProxyStyle>

namespace ui {

// A printed page is recorded as drawing commands and replayed at the
// printer's resolution, where the base style's face (drawn through an image
// at the screen's resolution) would come out blurred: there this draws the
// same raised face (shaded from light to the button colour, dark outline;
// pressed, flat and darker) as shapes. On the screen it draws the base
// style's faces from ButtonFaces.
class ProgramStyle final : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle* base); // takes ownership; none: the platform's default style
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    // How many button faces are kept now (for tests and the benchmark).
    qsizetype keptButtonFaces() const { return m_faces.size(); }

private:
    mutable ButtonFaces m_faces; // on the screen
};

} // namespace ui
