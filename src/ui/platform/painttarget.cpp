/*
 * Only the raster engine counts as pixels; an inactive painter, having no engine, does not.
 */
#include "ui/platform/painttarget.h"

#include <QPaintEngine>
#include <QPainter>

namespace ui {

bool drawsPixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

} // namespace ui
