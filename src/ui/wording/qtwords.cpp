#include "ui/wording/qtwords.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {

bool loadQtJapanese(QCoreApplication& app)
{
    // The program reads and writes its numbers in the C locale, whatever this says.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Beside the program where it brings its own (Windows), else Qt's.
    auto* translator = new QTranslator(&app);
    if (!translator->load(u"qtbase_ja"_s, QCoreApplication::applicationDirPath() + u"/translations"_s)
        && !translator->load(u"qtbase_ja"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

bool hasJapanese(const QString& text)
{
    // From the CJK symbols (U+3000) on: kana, kanji and the full-width forms.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x3000; });
}

} // namespace ui
