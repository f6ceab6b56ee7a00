#pragma once
// A window's client area with its controls as they are at the moment of the
// click, recorded as drawing commands (texts in their fonts, fills, frames and
// rings as shapes), to be drawn on a page at any resolution. What the window
// shows does not change: for the recording only, its fonts may fall back to
// other fonts (so that bold and italic survive on paper), and are set back
// within the call.
#include <QPicture>

class QPainter;
class QWidget;

namespace ui {

// The window's client area as it is now, as drawing commands; its bounding
// rectangle is the client area, in logical pixels.
QPicture recordPage(QWidget* window);

// Draws `page` with one of its logical pixels to one unit of `painter`,
// whatever the resolution of the painter's device.
void playPage(QPainter& painter, const QPicture& page);

} // namespace ui
