#include "ui/style/appearance.h"

#include "images/landolt.h"
#include "ui/form/fonts.h"
#include "ui/style/programstyle.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

namespace ui {

ProgramStyle& setUpAppearance(QApplication& app)
{
    useDesignFonts(app);
    // Fusion where it is built in; otherwise the platform's default style.
    auto* style = new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setStyle(style);
    // Every window is white, every text box black on white.
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    app.setPalette(palette);
    // Qt's styles cache their drawings keyed by the palette's identity, and
    // every widget of a newly opened screen gets a palette of its own: the
    // drawings of closed screens are never asked for again, and the cache keeps
    // the key of every drawing it has let go, ~2 KiB an opening, for as long as
    // the program runs. So that cache is off, and the style keeps the one
    // drawing a click repeats, its button's face, keyed by colours instead
    // (ButtonFaces): the same few faces at every opening.
    QPixmapCache::setCacheLimit(0);
    return *style;
}

namespace {

// Sets the program's icon once `window` has painted itself for the first time.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the paint has reached the screen: the next turn of the event loop.
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(images::programIcon()); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void setIconOnceShown(QWidget* window) { new IconAfterFirstPaint(window); }

} // namespace ui
