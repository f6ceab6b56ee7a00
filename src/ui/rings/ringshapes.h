#pragma once
// Rings as shapes, for painters that do not draw pixels (paper): drawn at the
// page's resolution from their exact boxes.
#include "core/gap.h"

#include <QPointF>
#include <QRectF>

class QPainter;

namespace ui {

// A black ring filling `box`, its gap towards `gap`.
void paintRing(QPainter& painter, const QRectF& box, core::Gap gap);

// An answer picture (a white square, a black ring) with its top left corner at `at`.
void paintAnswerPicture(QPainter& painter, QPointF at, core::Gap gap);

} // namespace ui
