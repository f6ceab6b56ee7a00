#include "ui/look.h"

#include "images/landolt.h"
#include "ui/paper.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>

namespace ui {
namespace {

const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

} // namespace

QFont makeFont(const Font& font)
{
    QFont f = QApplication::font(); // carries the application's style strategy
    if (font.face != Face::Default) {
        f.setFamilies({font.face == Face::PGothic ? kPGothic : kGothic});
        f.setPointSizeF(font.points);
    }
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

void useDesignFonts(QApplication& app)
{
    QFont::insertSubstitutions(kPGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(kGothic, {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
    QFont font(kPGothic);
    font.setPointSizeF(9);
    // The substitutes have every glyph of every caption: no search through all
    // the system's fonts for fallbacks, which would cost more at start-up than
    // drawing the whole top screen.
    font.setStyleStrategy(QFont::NoFontMerging);
    app.setFont(font);
}

void setUpApplication(QApplication& app)
{
    useDesignFonts(app);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(paperStyle(fusion)); // button faces on a printed page as shapes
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
    // (paperStyle): the same few faces at every opening.
    QPixmapCache::setCacheLimit(0);
    app.setWindowIcon(images::programIcon());
}

} // namespace ui
