#pragma once
// The words Qt itself shows (its boxes' buttons, the file dialog, a text
// box's context menu) in Japanese, whatever language the desktop speaks:
// the program speaks Japanese alone.
#include <QString>

class QCoreApplication;

namespace ui {

// Makes Japanese the default locale (the names of file kinds follow it), and
// installs Qt's own Japanese translation (qtbase_ja.qm, from Debian's
// qt6-translations-l10n) from a folder "translations" beside the program
// (the Windows build brings it), else from Qt's translations folder. Where there is none,
// Qt's words stay English: false. The locale is Japanese either way.
bool loadQtJapanese(QCoreApplication& app);

// Whether `text` holds any Japanese (kana, kanji, full-width forms): a word
// of Qt's without it was not translated.
bool hasJapanese(const QString& text);

} // namespace ui
