#include "ui/rings/ringimage.h"

#include "core/geometry.h"
#include "core/twips.h"
#include "images/landolt.h"
#include "ui/platform/monitors.h"

#include <QWidget>
#include <cmath>

namespace ui {

RingBox ringBox(const core::Box& box) { return {float(box.left), float(box.top), float(box.width), float(box.height)}; }

QRectF exactRingRect(const RingBox& box, double dpi)
{
    return twips::toRectF(box.left, box.top, box.width, box.height, dpi);
}

QRect ringPlace(const QRectF& exact, const QRect& window, qreal dpr)
{
    // Clipped in floating point first: a box typed a million times too large
    // must not overflow the integers of a rectangle.
    const bool finite = std::isfinite(exact.left()) && std::isfinite(exact.top()) && std::isfinite(exact.width())
                        && std::isfinite(exact.height());
    const QRectF seen = finite ? exact.intersected(QRectF(window)) : QRectF();
    if (seen.isEmpty())
        return {};
    const int spare = dpr == std::floor(dpr) ? 0 : 1;
    const QPoint topLeft(static_cast<int>(std::floor(seen.left())) - spare,
                         static_cast<int>(std::floor(seen.top())) - spare);
    const QPoint bottomRight(static_cast<int>(std::ceil(seen.right())) + spare - 1,
                             static_cast<int>(std::ceil(seen.bottom())) + spare - 1);
    return QRect(topLeft, bottomRight).intersected(window);
}

RingKey ringKey(core::Gap gap, const RingBox& box, const QWidget* window, qreal dpr, const images::DisplayLight& light)
{
    return ringKey(gap, box, window->rect(), logicalDpi(window), dpr, light);
}

RingKey ringKey(core::Gap gap, const RingBox& box, const QRect& area, double dpi, qreal dpr,
                const images::DisplayLight& light)
{
    const QRectF exact = exactRingRect(box, dpi);
    return {gap, ringPlace(exact, area, dpr), exact, dpr, light};
}

QRect ringDeviceArea(const RingKey& key)
{
    if (key.geometry.isEmpty())
        return {};
    const QRectF device(QPointF(key.geometry.topLeft()) * key.dpr, QSizeF(key.geometry.size()) * key.dpr);
    const QPoint topLeft(static_cast<int>(std::floor(device.left())), static_cast<int>(std::floor(device.top())));
    const QPoint end(static_cast<int>(std::ceil(device.right())), static_cast<int>(std::ceil(device.bottom())));
    return QRect(topLeft, end - QPoint(1, 1));
}

QSize ringImageSize(const RingKey& key) { return ringDeviceArea(key).size(); }

QImage blankRingImage(const RingKey& key)
{
    // A ring of the usual sizes (172 pixels across at most at 96 dpi) is kept
    // in 32-bit colour, which the screen takes fastest. A larger one, up to a
    // ring filling the window, is grey on white where the display's light
    // gives its three channels one code: a byte a pixel holds it exactly, in
    // a quarter of the memory, and costs a little more to show.
    constexpr qsizetype kColourPixels = 256 * 256;
    const QSize size = ringImageSize(key);
    if (size.isEmpty())
        return {};
    const bool large = qsizetype(size.width()) * size.height() > kColourPixels;
    return QImage(size, large && key.light.isGrey() ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

void drawRingInto(const RingKey& key, QImage& image)
{
    const qreal dpr = key.dpr;
    // The box in the image's pixels, which start at a whole device pixel of the window.
    const QPoint origin = ringDeviceArea(key).topLeft();
    const QRectF box(key.exact.left() * dpr - origin.x(), key.exact.top() * dpr - origin.y(), key.exact.width() * dpr,
                     key.exact.height() * dpr);
    images::renderRing(image, box, key.gap, key.light);
    image.setDevicePixelRatio(dpr);
}

QImage ringImage(const RingKey& key)
{
    QImage image = blankRingImage(key);
    if (!image.isNull())
        drawRingInto(key, image);
    return image;
}

} // namespace ui
