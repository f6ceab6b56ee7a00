#pragma once
// How the controls draw on paper. A printed page is recorded as drawing
// commands and replayed at the printer's resolution, so what a control draws
// there must be shapes and text, never an image made for the screen's pixels.
// A painter that draws device pixels (the screen, an image) gets the screen's
// drawing; any other gets these.
#include <QRectF>
#include <QtGlobal>

class QPainter;
class QStyle;

namespace ui {

// Whether `painter` draws device pixels: the screen, or an image.
bool drawsPixels(const QPainter& painter);

// The application's style, `base`, but for a push button's face on paper:
// the style draws it through an image at the screen's resolution, this draws
// the same raised face (shaded from light to the button colour, dark outline;
// pressed, flat and darker) as shapes. Takes ownership of `base`.
// On the screen it draws the base style's button faces from a small cache
// of its own, so that a click does not draw its button's face afresh.
QStyle* paperStyle(QStyle* base);
// How many button faces that style keeps now (for tests and the benchmark).
qsizetype keptButtonFaces(const QStyle* style);

// An answer picture (white square, black ring) at `at`, its top left corner, as shapes.
void paintAnswerPicture(QPainter& painter, QPointF at, int direction);

// A black ring filling `box`, as a shape.
void paintRing(QPainter& painter, const QRectF& box, int direction);

} // namespace ui
