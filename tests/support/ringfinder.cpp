#include "ringfinder.h"

#include "images/landolt.h"
#include "images/srgb.h"

#include <QLineF>
#include <algorithm>
#include <array>
#include <cmath>

namespace ringfinder {
namespace {

// How much darker than white a pixel is, in light: its code value decoded.
double dark(const QImage& image, int x, int y) { return srgbDarkness(image.pixel(x, y)); }

} // namespace

RingMeasure measureRing(const QImage& image, const QRect& searchIn)
{
    RingMeasure m;
    const QRect region = searchIn.intersected(image.rect());
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (dark(image, x, y) >= 0.5) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return m;
    m.found = true;
    m.box = QRect(QPoint(left, top), QPoint(right, bottom));
    const double w = m.box.width(), h = m.box.height();
    m.centre = QPointF(left + w / 2, top + h / 2);

    // The light on each side within the stroke: the gap side is the lightest.
    std::array<double, 4> light{};
    const QRect around = m.box.adjusted(-2, -2, 2, 2).intersected(image.rect());
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const double dx = (x + 0.5 - m.centre.x()) / w, dy = (y + 0.5 - m.centre.y()) / h;
            const double r = std::hypot(dx, dy);
            if (r < 0.33 || r > 0.47)
                continue;
            using core::Gap;
            const Gap side =
                std::abs(dx) > std::abs(dy) ? (dx > 0 ? Gap::Right : Gap::Left) : (dy > 0 ? Gap::Down : Gap::Up);
            light[core::indexOf(side)] += 1 - dark(image, x, y);
        }
    const core::Gap gap = core::kGaps[std::size_t(std::max_element(light.begin(), light.end()) - light.begin())];
    m.gap = gap;

    // The gap cuts the top of the ring on its side: there the dark reaches only
    // to the slot's corner, sqrt(0.24) of the size from the centre, not 0.5.
    const double seen = 0.5 + std::sqrt(0.24);
    QRectF outer(m.box);
    switch (gap) {
    case core::Gap::Up:
        outer.setTop(outer.bottom() - outer.height() / seen);
        break;
    case core::Gap::Down:
        outer.setBottom(outer.top() + outer.height() / seen);
        break;
    case core::Gap::Right:
        outer.setRight(outer.left() + outer.width() / seen);
        break;
    case core::Gap::Left:
        outer.setLeft(outer.right() - outer.width() / seen);
        break;
    }
    m.outer = outer;
    m.centre = outer.center();
    std::array<double, 4> others = light;
    others[core::indexOf(gap)] = 0;
    m.contrast = light[core::indexOf(gap)] / std::max(1e-9, *std::max_element(others.begin(), others.end()));

    // Across the gap, between 0.31 and 0.45 of the size out from the centre,
    // a band of ±0.15 lies wholly on the stroke but for the gap.
    const bool vertical = core::isVertical(gap); // the gap runs up or down
    const double along = vertical ? h : w, across = vertical ? w : h;
    const double sign = (gap == core::Gap::Right || gap == core::Gap::Down) ? 1 : -1;
    const double c = vertical ? m.centre.y() : m.centre.x(), c2 = vertical ? m.centre.x() : m.centre.y();
    double sum = 0;
    int lines = 0;
    for (int i = int(std::floor(c - 0.5 * along)); i <= int(std::ceil(c + 0.5 * along)); ++i) {
        const double lo = sign * (i - c), hi = sign * (i + 1 - c);
        if (std::min(lo, hi) < 0.31 * along || std::max(lo, hi) > 0.45 * along)
            continue;
        ++lines;
        for (int j = int(std::floor(c2 - across)); j <= int(std::ceil(c2 + across)); ++j) {
            if (std::abs(j + 0.5 - c2) >= 0.15 * across)
                continue;
            const int x = vertical ? j : i, y = vertical ? i : j;
            if (image.rect().contains(x, y))
                sum += 1 - dark(image, x, y);
        }
    }
    m.gapWidth = lines ? sum / lines : 0;
    return m;
}

QString gapName(std::optional<core::Gap> gap)
{
    static const char* const kNames[] = {"up", "right", "down", "left"};
    return QString::fromLatin1(gap ? kNames[core::indexOf(*gap)] : "none");
}

double srgbDarkness(QRgb pixel) { return 1 - images::srgbDecode(qGray(pixel) / 255.0); }

LightMeasure measureLight(const QImage& image, const QRectF& box, core::Gap gap, const Darkness& darkness)
{
    LightMeasure m;
    m.area = images::ringArea(box, gap);
    const QRect around = box.toAlignedRect().adjusted(-2, -2, 2, 2).intersected(image.rect());
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const double d = darkness(image.pixel(x, y));
            m.darkness += d;
            m.centroid += d * QPointF(x + 0.5, y + 0.5);
            // The ring of the opposite gap covers this pixel wholly when the
            // pixel lies inside the band, and this ring's gap does not reach it.
            const QRectF pixel(x, y, 1, 1);
            const double cover = images::ringArea(box, gap, pixel);
            const bool inBand = images::ringArea(box, core::opposite(gap), pixel) > 1 - 1e-9;
            if (inBand && cover < 1 - 1e-9) {
                m.gapLight += 1 - d;
                m.gapIdeal += 1 - cover;
                ++m.gapPixels;
            }
        }
    if (m.darkness > 0)
        m.centroid /= m.darkness;
    return m;
}

QString ringOffBy(const RingMeasure& ring, const QRectF& expected, double share)
{
    const double tolerance = share * expected.width();
    if (std::abs(ring.outer.width() - expected.width()) <= tolerance
        && std::abs(ring.outer.height() - expected.height()) <= tolerance
        && QLineF(ring.centre, expected.center()).length() <= tolerance)
        return {};
    return QStringLiteral("ring %1x%2 at %3,%4; expected %5x%6 at %7,%8")
        .arg(ring.outer.width())
        .arg(ring.outer.height())
        .arg(ring.centre.x())
        .arg(ring.centre.y())
        .arg(expected.width())
        .arg(expected.height())
        .arg(expected.center().x())
        .arg(expected.center().y());
}

} // namespace ringfinder
