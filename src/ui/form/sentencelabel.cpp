/*
 * Gives a label two forms of one sentence: phrased text to look at, the unaltered string as its
 * accessible name.
 */
#include "ui/form/sentencelabel.h"

#include "ui/wording/phrases.h"

#include <QLabel>
#include <QString>

namespace ui {

void setSentence(QLabel* label, const QString& sentence)
{
    label->setText(phrased(sentence));
    label->setAccessibleName(sentence);
}

void showSentence(QLabel* label, const QString& sentence, unsigned colour)
{
    // Starts from the label's own palette, so only WindowText changes.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(QRgb(colour)));
    label->setPalette(pal);
    setSentence(label, sentence);
    label->setVisible(!sentence.isEmpty());
}

} // namespace ui
