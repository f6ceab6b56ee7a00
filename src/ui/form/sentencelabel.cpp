/*
 * Shows the sentence as phrased() returns it, but gives screen readers the unaltered original.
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

} // namespace ui
