#pragma once
// Japanese runs on without spaces, and Qt wraps it between any two of its
// characters: 「示せ／ません」. A sentence shown by the program wraps between
// phrases instead. A line may end after punctuation or a closing bracket,
// before an opening bracket, at a space, and where hiragana are followed by
// kanji or katakana (where a phrase's particles and endings end); nowhere
// else within Japanese, and nowhere within brackets. Latin text wraps as Qt
// wraps it.
#include <QString>

namespace ui {

// `sentence` with a word joiner (U+2060), which shows nothing, wherever a
// line may not end, and no-break spaces within brackets.
QString phrased(const QString& sentence);

// The sentence again: what a screen reader says.
QString unphrased(const QString& text);

} // namespace ui
