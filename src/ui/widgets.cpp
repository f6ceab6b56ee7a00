#include "ui/widgets.h"

#include "images/landolt.h"
#include "ui/twips.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPromise>
#include <QTextLayout>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

ShapeWidget::ShapeWidget(bool rounded, QColor fill, int borderWidth, QWidget* parent)
    : QWidget(parent), m_rounded(rounded), m_fill(fill), m_borderWidth(borderWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const qreal inset = m_borderWidth / 2.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(QPen(palette().color(QPalette::WindowText), m_borderWidth, Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    p.setBrush(m_fill.isValid() ? QBrush(m_fill) : Qt::NoBrush);
    if (m_rounded) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radius = std::min(width(), height()) / 8.0;
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

void CaptionLabel::paintEvent(QPaintEvent* event)
{
    const QString caption = text();
    if (!caption.contains(QChar(0x3000))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    QTextLayout layout(caption, font(), this);
    QTextCharFormat narrow;
    narrow.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    narrow.setFontLetterSpacing(-QFontInfo(font()).pixelSize() / 3.0);
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == QChar(0x3000))
            ranges.append({int(i), 1, narrow});
    layout.setFormats(ranges);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QRect area = contentsRect();
    const qreal x = (alignment() & Qt::AlignHCenter) ? area.left() + (area.width() - line.naturalTextWidth()) / 2
                                                      : area.left();
    p.setPen(palette().color(QPalette::WindowText));
    layout.draw(&p, QPointF(x, area.top()));
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat()) // a held key presses once
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

GraphicalButton::GraphicalButton(const QString& caption, QColor face, QWidget* parent)
    : CommandButton(caption, parent), m_face(face)
{
}

void GraphicalButton::setAnswerPicture(int direction)
{
    m_direction = direction;
    m_picture = QImage();
    update();
}

QImage GraphicalButton::picture() const
{
    if (m_direction < 0)
        return {};
    const qreal dpr = devicePixelRatioF();
    if (m_picture.isNull() || !qFuzzyCompare(m_picture.devicePixelRatio(), dpr))
        m_picture = images::answerPicture(m_direction, dpr);
    return m_picture;
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor face = m_face.isValid() ? m_face : palette().color(QPalette::Button);
    p.fillRect(r, face);
    if (const QImage image = picture(); !image.isNull()) {
        const QSizeF size = image.deviceIndependentSize();
        const QPointF at(std::round((width() - size.width()) / 2), std::round((height() - size.height()) / 2));
        p.drawImage(at + (isDown() ? QPointF(1, 1) : QPointF()), image);
    } else {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(r.translated(isDown() ? QPoint(1, 1) : QPoint()), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    // A raised bevel, sunken while pressed.
    const QColor light = isDown() ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = isDown() ? QColor(255, 255, 255) : QColor(64, 64, 64);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (hasFocus()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

RingStore::RingStore()
{
    m_pool.setMaxThreadCount(1);
    m_pool.setThreadPriority(QThread::IdlePriority);
    QObject::connect(&m_watcher, &QFutureWatcherBase::finished, &m_watcher, [this] { collect(); });
}

RingStore::~RingStore()
{
    m_waiting.clear();
    m_pool.waitForDone();
}

QImage RingStore::find(const Key& key)
{
    if (m_drawing == key) { // wanted now: the rest of its drawing is the shortest way to it
        m_watcher.waitForFinished();
        collect();
    }
    for (const auto& [k, image] : m_images)
        if (k == key)
            return image;
    return {};
}

bool RingStore::contains(const Key& key) const
{
    return std::any_of(m_images.begin(), m_images.end(), [&key](const auto& entry) { return entry.first == key; });
}

qsizetype RingStore::bytes() const
{
    qsizetype total = 0;
    for (const auto& entry : m_images)
        total += entry.second.sizeInBytes();
    return total;
}

void RingStore::prepare(const QList<Key>& keys, const std::optional<Key>& shown)
{
    // What the next presentation cannot show makes room for what it can; the
    // ring on the screen stays, as a later presentation may show it again.
    m_images.removeIf([&](const auto& entry) { return entry.first != shown && !keys.contains(entry.first); });
    m_waiting = keys;
    if (!m_drawing)
        startNext();
}

void RingStore::stop() { m_waiting.clear(); }

void RingStore::startNext()
{
    while (!m_waiting.isEmpty()) {
        const Key key = m_waiting.takeFirst();
        if (contains(key))
            continue;
        const QSize size = RingPicture::imageSize(key);
        if (size.isEmpty() || qsizetype(size.width()) * size.height() > kLargest) // a byte a pixel at least
            continue;
        QImage image = RingPicture::blankImage(key);
        if (image.sizeInBytes() > kLargest) // rows are whole words
            continue;
        if (bytes() + image.sizeInBytes() > kBudget) {
            m_waiting.clear(); // what does not fit is drawn when it is shown
            return;
        }
        // The image is made here, from the main thread's heap, which the
        // program's other images reuse once it is let go; made on the worker,
        // it would come from a heap of the worker's own, which keeps what is
        // freed to it. The drawing holds nothing of the store's: it may
        // outlive a wait for it.
        struct Drawing {
            QPromise<QImage> promise;
            QImage image;
        };
        auto drawing = std::make_shared<Drawing>();
        drawing->image = std::move(image);
        drawing->promise.start();
        m_drawing = key;
        m_watcher.setFuture(drawing->promise.future());
        m_pool.start([drawing, key] {
            QImage image = std::move(drawing->image); // the one reference: drawn in place
            RingPicture::renderInto(key, image);
            drawing->promise.addResult(std::move(image));
            drawing->promise.finish();
        });
        return;
    }
}

void RingStore::collect()
{
    // The future's own state: the watcher's lags until its signal has come.
    const QFuture<QImage> drawn = m_watcher.future();
    if (!m_drawing || !drawn.isFinished())
        return; // filed already, by a wait for it
    // startNext made room for it within the budget.
    if (drawn.resultCount() > 0)
        m_images.append({*m_drawing, drawn.result()});
    m_drawing.reset();
    startNext();
}

void RingStore::waitUntilPrepared()
{
    while (m_drawing) {
        m_watcher.waitForFinished();
        collect();
    }
}

RingPicture::RingPicture(int direction, QWidget* parent) : QWidget(parent), m_direction(direction)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    parent->installEventFilter(this); // a larger window shows more of a large ring
}

QRectF RingPicture::exactRect(float left, float top, float width, float height, double dpi)
{
    return twips::toRectF(left, top, width, height, dpi);
}

QRect RingPicture::visiblePart(const QRectF& exact, const QRect& window)
{
    // Clipped in floating point first: a box typed a million times too large
    // must not overflow the integers of a rectangle.
    const bool finite = std::isfinite(exact.left()) && std::isfinite(exact.top()) && std::isfinite(exact.width())
                        && std::isfinite(exact.height());
    const QRectF seen = finite ? exact.intersected(QRectF(window)) : QRectF();
    if (seen.isEmpty())
        return {};
    const QPoint topLeft(static_cast<int>(std::floor(seen.left())), static_cast<int>(std::floor(seen.top())));
    const QPoint bottomRight(static_cast<int>(std::ceil(seen.right())), static_cast<int>(std::ceil(seen.bottom())));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

RingStore::Key RingPicture::keyFor(int direction, float left, float top, float width, float height,
                                   const QWidget* window, qreal dpr)
{
    const QRectF exact = exactRect(left, top, width, height, twips::logicalDpi(window));
    return {direction, visiblePart(exact, window->rect()), exact, dpr};
}

QSize RingPicture::imageSize(const RingStore::Key& key)
{
    return QSize(static_cast<int>(std::ceil(key.geometry.width() * key.dpr)),
                 static_cast<int>(std::ceil(key.geometry.height() * key.dpr)));
}

QImage RingPicture::blankImage(const RingStore::Key& key)
{
    // A ring of the usual sizes (172 pixels across at most at 96 dpi) is kept
    // in 32-bit colour, which the screen takes fastest. A larger one, up to a
    // ring filling the window, is grey on white: a byte a pixel holds it
    // exactly, in a quarter of the memory, and costs a little more to show.
    constexpr qsizetype kColourPixels = 256 * 256;
    const QSize size = imageSize(key);
    if (size.isEmpty())
        return {};
    const bool large = qsizetype(size.width()) * size.height() > kColourPixels;
    return QImage(size, large ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

QImage RingPicture::render(const RingStore::Key& key)
{
    QImage image = blankImage(key);
    if (!image.isNull())
        renderInto(key, image);
    return image;
}

void RingPicture::renderInto(const RingStore::Key& key, QImage& image)
{
    const qreal dpr = key.dpr;
    // The box in the picture's device pixels.
    const QRectF box((key.exact.left() - key.geometry.x()) * dpr, (key.exact.top() - key.geometry.y()) * dpr,
                     key.exact.width() * dpr, key.exact.height() * dpr);
    images::renderRing(image, box, key.direction);
    image.setDevicePixelRatio(dpr);
}

void RingPicture::setBox(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    place();
}

void RingPicture::place()
{
    // A picture that does not show its ring covers no pixels: painting
    // around it, or moving it, costs nothing.
    setGeometry(m_shown ? keyFor(m_direction, m_left, m_top, m_width, m_height, parentWidget(), 1).geometry : QRect());
    m_cache = QImage();
    update();
}

bool RingPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return false;
}

QImage RingPicture::rendered(qreal dpr) const
{
    const RingStore::Key key = keyFor(m_direction, m_left, m_top, m_width, m_height, parentWidget(), dpr);
    if (!m_cache.isNull() && m_cache.size() == imageSize(key) && qFuzzyCompare(m_cache.devicePixelRatio(), dpr))
        return m_cache;
    m_cache = m_store ? m_store->find(key) : QImage();
    if (m_cache.isNull())
        m_cache = render(key); // held while shown; the store keeps what is drawn ahead
    return m_cache;
}

void RingPicture::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    place(); // what is prepared stays in the screen's store
}

void RingPicture::paintEvent(QPaintEvent*)
{
    if (!m_shown || width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.drawImage(QPointF(0, 0), rendered(devicePixelRatioF()));
}

void RingPicture::hideEvent(QHideEvent*)
{
    m_cache = QImage(); // what is prepared stays in the screen's store
}

} // namespace ui
