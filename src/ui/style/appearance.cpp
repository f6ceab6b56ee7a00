#include "ui/style/appearance.h"

#include "images/landolt.h"
#include "ui/form/fonts.h"
#include "ui/style/programstyle.h"

#include <QApplication>
#include <QPalette>
#include <QPixmapCache>
#include <QStyleFactory>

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
    app.setWindowIcon(images::programIcon());
    return *style;
}

} // namespace ui
