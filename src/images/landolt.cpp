#include "images/landolt.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace images {
namespace {

// ∫_0^u sqrt(r² - t²) dt, an odd function of u; at ±r a quarter of the disc.
double halfChord(double u, double r)
{
    const double c = std::clamp(u / r, -1.0, 1.0);
    if (c == 1 || c == -1)
        return c * (r * r * (std::numbers::pi / 2)) / 2;
    return (u * r * std::sqrt(std::max(0.0, 1 - c * c)) + r * r * std::asin(c)) / 2;
}

// Area of the disc of radius r about the origin with u <= x and v <= y. The
// strips are ∫ between the chord's ends, each end's half chord taken once.
double cornerArea(double x, double y, double r)
{
    if (x <= -r || y <= -r)
        return 0;
    const double X = std::min(x, r);
    const double hX = halfChord(X, r), hR = halfChord(r, r);
    if (y >= r)
        return 2 * (hX + hR);
    const double c = std::sqrt(r * r - y * y);
    const double hC = halfChord(c, r); // and -hC at -c
    double area = 0;
    if (y >= 0) {
        const double left = std::min(X, -c); // the strip from -r, below the chord
        if (left > -r)
            area += 2 * ((left == X ? hX : -hC) + hR);
        if (X > c)
            area += 2 * (hX - hC);
    }
    const double hi = std::min(X, c);
    if (hi > -c)
        area += y * (hi + c) + ((hi == X ? hX : hC) + hC);
    return area;
}

// Area of the axis-aligned ellipse (centre, semi-axes a, b) inside `rect`.
double ellipseArea(QPointF centre, double a, double b, const QRectF& rect)
{
    if (rect.isEmpty() || a <= 0 || b <= 0)
        return 0;
    // Wholly outside or wholly inside, judged by the rectangle's nearest and
    // farthest points in coordinates where the ellipse is the unit circle.
    const double nearX = std::max({0.0, rect.left() - centre.x(), centre.x() - rect.right()}) / a;
    const double nearY = std::max({0.0, rect.top() - centre.y(), centre.y() - rect.bottom()}) / b;
    if (nearX * nearX + nearY * nearY >= 1)
        return 0;
    const double farX = std::max(std::abs(rect.left() - centre.x()), std::abs(rect.right() - centre.x())) / a;
    const double farY = std::max(std::abs(rect.top() - centre.y()), std::abs(rect.bottom() - centre.y())) / b;
    if (farX * farX + farY * farY <= 1)
        return rect.width() * rect.height();
    // Scale x by b/a: the ellipse becomes a circle of radius b.
    const double s = b / a;
    const double x0 = (rect.left() - centre.x()) * s, x1 = (rect.right() - centre.x()) * s;
    const double y0 = rect.top() - centre.y(), y1 = rect.bottom() - centre.y();
    const double area = cornerArea(x1, y1, b) - cornerArea(x0, y1, b) - cornerArea(x1, y0, b) + cornerArea(x0, y0, b);
    return std::max(0.0, area / s);
}

// Area of the annulus (outer ellipse minus hole) inside `rect`.
double annulusArea(const QRectF& box, const QRectF& rect)
{
    const QPointF c = box.center();
    const double a = box.width() / 2, b = box.height() / 2;
    return ellipseArea(c, a, b, rect) - ellipseArea(c, a * kHoleShare, b * kHoleShare, rect);
}

bool onRing(const QRectF& box, const QRectF& slot, QPointF p)
{
    const QPointF c = box.center();
    const double a = box.width() / 2, b = box.height() / 2;
    const double dx = (p.x() - c.x()) / a, dy = (p.y() - c.y()) / b;
    const double d2 = dx * dx + dy * dy;
    return d2 <= 1 && d2 > kHoleShare * kHoleShare && !slot.contains(p);
}

// Pixels [from, to) of one row.
struct Span {
    int from, to;
};

// The column of pixels holding x, clamped in floating point first: the edges
// of a huge ring lie far outside int.
int column(double x)
{
    constexpr double kFar = 1e9;
    return static_cast<int>(std::floor(std::clamp(x, -kFar, kFar)));
}

// Adds the pixels of row `y` whose square the ellipse's boundary may cross
// (centre c, semi-axes a, b), with a pixel to spare on each side.
void crossings(QPointF c, double a, double b, int y, std::vector<Span>& spans)
{
    // Nearest and farthest distances of the row from the centre, normalised.
    const double nearest = std::max({0.0, y - c.y(), c.y() - (y + 1)}) / b;
    const double farthest = std::max(std::abs(y - c.y()), std::abs(y + 1 - c.y())) / b;
    if (nearest >= 1)
        return;
    const double outer = a * std::sqrt(1 - nearest * nearest);
    const double inner = farthest >= 1 ? 0 : a * std::sqrt(1 - farthest * farthest);
    spans.push_back({column(c.x() - outer) - 1, column(c.x() - inner) + 2});
    spans.push_back({column(c.x() + inner) - 1, column(c.x() + outer) + 2});
}

// Adds the pixels of row `y` that the slot's edges may cross.
void slotCrossings(const QRectF& slot, int y, std::vector<Span>& spans)
{
    if (slot.bottom() < y || slot.top() > y + 1)
        return;
    if (slot.top() >= y || slot.bottom() <= y + 1) { // its top or bottom edge lies in this row
        spans.push_back({column(slot.left()) - 1, column(slot.right()) + 2});
        return;
    }
    spans.push_back({column(slot.left()) - 1, column(slot.left()) + 2});
    spans.push_back({column(slot.right()) - 1, column(slot.right()) + 2});
}

// The spans sorted, joined where they meet and cut to [from, to).
std::vector<Span> merged(std::vector<Span>& spans, int from, int to)
{
    std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.from < r.from; });
    std::vector<Span> out;
    for (Span s : spans) {
        s.from = std::max(s.from, from);
        s.to = std::min(s.to, to);
        if (s.from >= s.to)
            continue;
        if (!out.empty() && s.from <= out.back().to)
            out.back().to = std::max(out.back().to, s.to);
        else
            out.push_back(s);
    }
    return out;
}

} // namespace

QRectF gapSlot(const QRectF& box, core::Gap gap)
{
    const QPointF c = box.center();
    const double halfW = box.width() * kGapShare / 2, halfH = box.height() * kGapShare / 2;
    switch (gap) {
    case core::Gap::Up:
        return QRectF(QPointF(c.x() - halfW, box.top()), QPointF(c.x() + halfW, c.y()));
    case core::Gap::Right:
        return QRectF(QPointF(c.x(), c.y() - halfH), QPointF(box.right(), c.y() + halfH));
    case core::Gap::Down:
        return QRectF(QPointF(c.x() - halfW, c.y()), QPointF(c.x() + halfW, box.bottom()));
    case core::Gap::Left:
        break;
    }
    return QRectF(QPointF(box.left(), c.y() - halfH), QPointF(c.x(), c.y() + halfH));
}

QPainterPath ringPath(const QRectF& box, core::Gap gap)
{
    // A ring of radius 1 about the origin with its gap up, turned clockwise
    // by the gap's quarter turns, then stretched onto the box.
    // The slot is kGapShare of the diameter, two radii, wide: half of it is kGapShare radii.
    const double half = kGapShare;
    const double outer = qRadiansToDegrees(std::asin(half));
    const double hole = qRadiansToDegrees(std::asin(half / kHoleShare));
    const QRectF unit(-1, -1, 2, 2);
    const QRectF hollow(-kHoleShare, -kHoleShare, 2 * kHoleShare, 2 * kHoleShare);
    QPainterPath ring;
    ring.arcMoveTo(unit, 90 + outer);
    ring.arcTo(unit, 90 + outer, 360 - 2 * outer);    // round, from the slot's left side to its right
    ring.arcTo(hollow, 90 - hole, -(360 - 2 * hole)); // down the right side, and back round the hole
    ring.closeSubpath();                              // up the left side
    QTransform onto;
    onto.translate(box.center().x(), box.center().y());
    onto.scale(box.width() / 2, box.height() / 2);
    onto.rotate(90 * core::quarterTurns(gap));
    return onto.map(ring);
}

double ringArea(const QRectF& box, core::Gap gap, const QRectF& area)
{
    const QRectF cut = area.intersected(gapSlot(box, gap));
    return std::max(0.0, annulusArea(box, area) - annulusArea(box, cut));
}

double ringArea(const QRectF& box, core::Gap gap) { return ringArea(box, gap, box); }

QImage renderRing(QSize size, const QRectF& box, core::Gap gap, const DisplayLight& light)
{
    QImage image(size, QImage::Format_RGB32);
    renderRing(image, box, gap, light);
    return image;
}

// Each pixel's grey is exact in light: the code value whose light, on the
// display (sRGB's without a profile), is the share of the pixel the ring
// leaves uncovered. Greys linear in code values would give an edge pixel less
// light than the ring leaves it, and a small ring would look 10-25 % darker
// than its area and its gap narrower, harder to read than the acuity it claims.
void renderRing(QImage& image, const QRectF& box, core::Gap gap, const DisplayLight& light)
{
    image.fill(Qt::white);
    // Clipped in floating point: a box far larger than the image must not overflow int.
    const QRectF inside = box.intersected(QRectF(image.rect()));
    if (inside.isEmpty())
        return;
    const QRect touched = inside.toAlignedRect().intersected(image.rect());
    const QRectF slot = gapSlot(box, gap);
    const QPointF c = box.center();
    const double a = box.width() / 2, b = box.height() / 2;
    // Scaling by the semi-axes moves no point further than 1 / min(a, b), so a
    // pixel whose centre lies this far (normalised) from both ellipses crosses
    // neither; with the slot's edges clear of it too, it is wholly black or white.
    const double margin = 0.75 / std::max(1e-9, std::min(a, b));
    auto pixelGrey = [&](int x, int y) {
        const QRectF pixel(x, y, 1, 1);
        const double dx = (x + 0.5 - c.x()) / a, dy = (y + 0.5 - c.y()) / b;
        const double rho = std::sqrt(dx * dx + dy * dy);
        const bool clearOfEllipses = std::abs(rho - 1) > margin && std::abs(rho - kHoleShare) > margin;
        const bool clearOfSlot = slot.contains(pixel) || !slot.intersects(pixel);
        double cover;
        if (clearOfEllipses && (rho < kHoleShare || rho > 1))
            cover = 0; // wholly in the hole or outside: the slot changes nothing
        else if (clearOfEllipses && clearOfSlot)
            cover = slot.contains(pixel) ? 0 : 1;
        else
            cover = std::clamp(ringArea(box, gap, pixel), 0.0, 1.0);
        return light.pixelFor(cover);
    };
    // The pixels of a row that the ring touches, in the image's own pixel
    // type: each pixel near an edge measured, the runs between them filled.
    auto drawRow = [&](auto* line, int y, const std::vector<Span>& edges, auto pixel) {
        int x = touched.left();
        for (const Span& edge : edges) {
            if (x < edge.from)
                std::fill(line + x, line + edge.from, pixel(pixelGrey(x, y)));
            for (x = std::max(x, edge.from); x < edge.to; ++x)
                line[x] = pixel(pixelGrey(x, y));
        }
        if (x <= touched.right())
            std::fill(line + x, line + touched.right() + 1, pixel(pixelGrey(x, y)));
    };
    const bool grey = image.format() == QImage::Format_Grayscale8;
    std::vector<Span> spans;
    for (int y = touched.top(); y <= touched.bottom(); ++y) {
        // Only pixels near the places where an edge crosses this row can be
        // partly covered; between them a run is all black or all white, as its
        // first pixel is. So a ring much larger than the image costs a few
        // pixels a row, not every pixel.
        spans.clear();
        crossings(c, a, b, y, spans);
        crossings(c, a * kHoleShare, b * kHoleShare, y, spans);
        slotCrossings(slot, y, spans);
        const std::vector<Span> edges = merged(spans, touched.left(), touched.right() + 1);
        if (grey)
            drawRow(image.scanLine(y), y, edges, [](QRgb p) { return static_cast<uchar>(qGreen(p)); });
        else
            drawRow(reinterpret_cast<QRgb*>(image.scanLine(y)), y, edges, [](QRgb p) { return p; });
    }
}

QImage twoColourPicture(int size, const QRectF& box, core::Gap gap)
{
    QImage image(size, size, QImage::Format_RGB32);
    const QRectF slot = gapSlot(box, gap);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = onRing(box, slot, {x + 0.5, y + 0.5}) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return image;
}

QImage answerPicture(core::Gap gap, qreal dpr)
{
    if (dpr == 1)
        return twoColourPicture(kAnswerPixels, kAnswerRing, gap);
    const int size = static_cast<int>(std::ceil(kAnswerPixels * dpr));
    const QRectF ring(kAnswerRing.topLeft() * dpr, kAnswerRing.size() * dpr);
    QImage image = renderRing(QSize(size, size), ring, gap);
    image.setDevicePixelRatio(dpr);
    return image;
}

QImage iconImage(int size)
{
    return renderRing(QSize(size, size), QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88), core::Gap::Right);
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : kIconSizes)
        if (size <= 64) // the large ones would cost more at start-up than a title bar shows
            icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}

} // namespace images
