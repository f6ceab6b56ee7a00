#include "ui/form/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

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
    // Where the system has no Japanese fonts of its own, as a Windows that is
    // not Japanese, the program brings the substitutes in a folder beside it.
    const QDir bundled(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : bundled.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(bundled.filePath(file));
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

} // namespace ui
