#pragma once
// What the controls draw on paper. A printed page is recorded as drawing
// commands and replayed at the printer's resolution, so what a control draws
// there must be shapes and text, never an image made for the screen's pixels.
// A painter that draws device pixels (the screen, an image) gets the screen's
// drawing; any other gets these.
#include <QPointF>
#include <QRectF>

class QPainter;

namespace ui {

// Whether `painter` draws device pixels: the screen, or an image.
bool drawsPixels(const QPainter& painter);

// An answer picture (white square, black ring) at `at`, its top left corner, as shapes.
void paintAnswerPicture(QPainter& painter, QPointF at, int direction);

// A black ring filling `box`, as a shape.
void paintRing(QPainter& painter, const QRectF& box, int direction);

} // namespace ui
