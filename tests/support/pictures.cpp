/*
 * Examines recorded pages and images for tests, by pixels or by drawing calls. replayed paints a
 * page into an image, whose colours countColour can count. contentsOf plays the same page to a
 * paint device that has no pixels: its engine counts shapes and images and collects the texts.
 */
#include "pictures.h"

#include "ui/printing/pagerecording.h"

#include <QPaintEngine>
#include <QPainter>
#include <climits>

namespace testing {

int countColour(const QImage& image, QRgb colour, const QRect& area)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // A null area means the whole image. One that lies outside the image intersects to an empty
    // rectangle, and the loops then count nothing.
    const QRect r = area.isNull() ? rgb.rect() : area.intersected(rgb.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // QRect's right and bottom are the last pixels inside it, hence the <= in both loops. The
        // mask drops the top byte, so alpha plays no part in the comparison.
        for (int x = r.left(); x <= r.right(); ++x)
            n += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return n;
}

QImage replayed(const QPicture& page, qreal scale)
{
    const QRect r = page.boundingRect();
    QImage image((QSizeF(r.size()) * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per inch over metres per inch: 96 dpi at scale 2 gives 192 / 0.0254, rounded to 7559.
    // It is set before the painter opens, as fonts sized in points follow the device's resolution.
    const int dotsPerMetre = qRound(page.logicalDpiX() * scale / 0.0254); // a printer's resolution
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    painter.scale(scale, scale);
    // Coming after scale, the shift is in page units: with a left edge of 10 and scale 2, x = 30
    // lands on pixel 40.
    painter.translate(-r.topLeft());
    ui::playPage(painter, page);
    return image;
}

namespace {

// Counts what is drawn, by kind, and keeps the texts.
class CountingEngine final : public QPaintEngine {
public:
    // With all features claimed, QPainter hands drawing over without emulating what an engine
    // lacks.
    CountingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }
    // One call adds one, however many rectangles it carries, so `shapes` is a number of calls and
    // not of figures.
    void drawRects(const QRectF*, int) override { ++contents.shapes; }
    void drawLines(const QLineF*, int) override { ++contents.shapes; }
    void drawEllipse(const QRectF&) override { ++contents.shapes; }
    void drawPath(const QPainterPath&) override { ++contents.shapes; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++contents.shapes; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++contents.images; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        ++contents.images;
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++contents.images; }
    void drawTextItem(const QPointF&, const QTextItem& item) override { contents.texts << item.text(); }
    PageContents contents;
};

class CountingDevice final : public QPaintDevice {
public:
    explicit CountingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const PageContents& contents() const { return m_engine.contents; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // 254 / 960 is 25.4 mm over 96 dots, kept in integers: 960 pixels are 254 mm. It has
            // to agree with the 96 dpi answered below.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return m == PdmDevicePixelRatio ? 1 : 96;
        }
    }

private:
    QSize m_size;
    // Mutable because paintEngine is const but must return an engine that can be written to.
    mutable CountingEngine m_engine;
};

} // namespace

PageContents contentsOf(const QPicture& page)
{
    CountingDevice device(page.boundingRect().size());
    QPainter painter(&device);
    painter.translate(-page.boundingRect().topLeft());
    ui::playPage(painter, page);
    painter.end();
    return device.contents();
}

} // namespace testing
