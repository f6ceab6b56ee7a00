#pragma once
// The picture of an answer button: the ring of its gap on white,
// drawn for the device pixel ratio of the screen it is painted on, and as
// shapes on paper.
#include "core/gap.h"
#include "ui/form/plaincontrols.h"

#include <QImage>

namespace ui {

class AnswerPicture final : public ButtonPicture {
public:
    explicit AnswerPicture(core::Gap gap) : m_gap(gap) {}
    QSize size() const override;
    void paint(QPainter& painter, QPointF at) const override;

private:
    core::Gap m_gap;
    mutable QImage m_image; // for the device pixel ratio it was drawn at
};

} // namespace ui
