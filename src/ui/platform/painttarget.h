#pragma once
// Where a painter draws. A printed page is recorded as drawing commands and
// replayed at the printer's resolution, so what a control draws there must be
// shapes and text, never an image made for the screen's pixels. A painter
// that draws device pixels (the screen, an image) gets the screen's drawing;
// any other gets shapes.
class QPainter;

namespace ui {

// Whether `painter` draws device pixels: the screen, or an image.
bool drawsPixels(const QPainter& painter);

} // namespace ui
