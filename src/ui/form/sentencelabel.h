#pragma once
// A sentence of the program's own in a label: it wraps between phrases
// (ui/wording/phrases.h) and screen readers read it whole.
class QLabel;
class QString;

namespace ui {

// Shows `sentence` in `label`; an empty sentence clears it.
void setSentence(QLabel* label, const QString& sentence);
// The same in `colour`, and the label shown; an empty sentence hides it.
void showSentence(QLabel* label, const QString& sentence, unsigned colour);

} // namespace ui
