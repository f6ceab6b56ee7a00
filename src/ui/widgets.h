#pragma once
// The few controls Qt has no exact match for: shapes, graphical buttons with a
// flat face colour, and the ring picture placed at its exact box in twips.
#include <QFutureWatcher>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>
#include <QWidget>
#include <optional>

namespace ui {

// A rectangle or rounded rectangle: border width in pixels, filled or transparent.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(bool rounded, QColor fill, int borderWidth, QWidget* parent);
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_rounded;
    QColor m_fill; // invalid: transparent inside
    int m_borderWidth;
};

// A label. The substitute font's ideographic space is a full em, the design
// font's narrower: a caption with a run of them (the gap an entry box sits in,
// the unit after it) is drawn with those spaces narrowed to fit the label.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button that Return and the keypad's Enter press as well as Space, as
// buttons do in desktop programs, though no button here is a default button.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A button whose face is one flat colour, with a caption or an answer picture
// centred at the picture's own size (never scaled): the picture is drawn for
// the device pixel ratio of its window.
class GraphicalButton : public CommandButton {
    Q_OBJECT
public:
    GraphicalButton(const QString& caption, QColor face, QWidget* parent);
    void setAnswerPicture(int direction); // the ring of this gap direction
    QColor face() const { return m_face; }
    // The answer picture as painted, in device pixels; null if the button has none.
    QImage picture() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_face;
    int m_direction = -1;
    mutable QImage m_picture; // for the device pixel ratio it was drawn at
};

// Ring images drawn ahead of the presentations that may need them, on a
// worker thread that runs only when the machine is otherwise idle, and kept
// within a byte budget. Drawing ahead never delays the program: a ring asked
// for while it is being drawn is waited for, which takes less than drawing it
// again.
class RingStore {
public:
    struct Key {
        int direction;
        QRect geometry; // the picture's place on its window, logical pixels
        QRectF exact;   // the ring's box, logical pixels
        qreal dpr;
        bool operator==(const Key&) const = default;
    };
    // Enough for every ring a step can show, even rings that fill the
    // window at 96 dpi (0.7 MB each); a larger image (a ring filling a window
    // of twice the size or more) is drawn when it is shown and neither drawn
    // ahead nor kept.
    static constexpr qsizetype kBudget = 8 * 1024 * 1024;
    static constexpr qsizetype kLargest = kBudget / 4;

    RingStore();
    ~RingStore(); // waits for the ring being drawn, at most one

    // The image of `key` if it is kept or being drawn, otherwise null.
    QImage find(const Key& key);
    bool contains(const Key& key) const; // kept now
    qsizetype bytes() const;

    // Draws these rings ahead, in this order, in place of any still waiting;
    // kept rings that are neither among them nor `shown` are let go.
    void prepare(const QList<Key>& keys, const std::optional<Key>& shown = {});
    void stop(); // nothing more is drawn ahead
    // Blocks until every ring asked for is drawn and kept (for tests).
    void waitUntilPrepared();

private:
    void startNext();
    void collect(); // files the ring just drawn and starts the next

    QList<std::pair<Key, QImage>> m_images; // oldest first
    QList<Key> m_waiting;
    std::optional<Key> m_drawing;     // and its image to come,
    QFutureWatcher<QImage> m_watcher; // which tells when it has come
    QThreadPool m_pool;               // one thread of idle priority
};

// One Landolt ring picture (an element of Image1). Its box is kept in
// single-precision twips, as the screens set it. The widget covers the whole
// pixels the box touches within its window, and paints the ring at the exact
// box: however large the box, only what the window can show is drawn.
//
// Whether the picture shows its ring (the control's Visible) is a flag of its
// own, not the widget's visibility: showing a widget under the pointer makes
// Qt ask the X server where the pointer is, a round trip on every
// presentation. A picture that does not show its ring covers no pixels and
// holds no image.
class RingPicture : public QWidget {
    Q_OBJECT
public:
    RingPicture(int direction, QWidget* parent);
    int direction() const { return m_direction; }

    void setBox(float left, float top, float width, float height);
    float boxLeft() const { return m_left; }
    float boxTop() const { return m_top; }
    float boxWidth() const { return m_width; }
    float boxHeight() const { return m_height; }

    // Where a box lies in logical pixels, and the whole pixels of it that lie within `window`.
    static QRectF exactRect(float left, float top, float width, float height, double dpi);
    static QRect visiblePart(const QRectF& exact, const QRect& window);
    // The store's key for the ring of this direction and box (twips) on `window`, drawn at `dpr`.
    static RingStore::Key keyFor(int direction, float left, float top, float width, float height,
                                 const QWidget* window, qreal dpr);
    // The ring of a picture placed at `geometry`, in device pixels; that
    // image's size; an image of that size to draw it into, and the drawing.
    static QImage render(const RingStore::Key& key);
    static QSize imageSize(const RingStore::Key& key);
    static QImage blankImage(const RingStore::Key& key);
    static void renderInto(const RingStore::Key& key, QImage& image);

    // The ring as painted, in device pixels of this widget.
    QImage rendered(qreal devicePixelRatio) const;
    bool holdsImage() const { return !m_cache.isNull(); }
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    void setStore(RingStore* store) { m_store = store; }

protected:
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    int m_direction;
    bool m_shown = false;
    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    RingStore* m_store = nullptr;
    mutable QImage m_cache;
};

} // namespace ui
