#pragma once
// The picture of an answer button: the ring of its gap direction on white,
// drawn for the device pixel ratio of the screen it is painted on, and as
// shapes on paper.
#include "ui/form/plaincontrols.h"

#include <QImage>

namespace ui {

class AnswerPicture final : public ButtonPicture {
public:
    explicit AnswerPicture(int direction) : m_direction(direction) {}
    QSize size() const override;
    void paint(QPainter& painter, QPointF at) const override;

private:
    int m_direction;
    mutable QImage m_image; // for the device pixel ratio it was drawn at
};

} // namespace ui
