#pragma once
// Where the controls lie on their screens, looked up in the screens' own
// control tables: twips from the top left of the window's client area.
#include "core/gap.h"
#include "ui/form/controltable.h"
#include "ui/screens/manualscreen.h"
#include "ui/screens/measurementscreen.h"
#include "ui/screens/topscreen.h"

#include <QRect>
#include <QString>

namespace e2e {

using Place = ui::WindowPlace;

// A control of the screen with this caption ("Form1", "Form2", "Form4"); a
// control inside a frame is placed by the frame.
Place place(const QString& screen, const QString& control);
inline Place topControl(const char* control) { return place(QStringLiteral("Form1"), QString::fromUtf8(control)); }
inline Place manualControl(const char* control) { return place(QStringLiteral("Form2"), QString::fromUtf8(control)); }
inline Place measurementControl(const char* control)
{
    return place(QStringLiteral("Form4"), QString::fromUtf8(control));
}
// Form4's answer button for a gap.
inline Place answerButton(core::Gap gap)
{
    return measurementControl(ui::MeasurementNames::kAnswers[core::indexOf(gap)]);
}

// Screen pixels of a window given in twips from its top left: 15 twips a pixel
// at 96 dpi, times the scale factor the program runs at.
QPoint at(const QRect& window, double twipsX, double twipsY, double scale = 1);
QRect area(const QRect& window, const Place& place, double scale = 1);
QPoint centreOf(const QRect& window, const Place& place, double scale = 1);

// Where rings are drawn on a mode screen: left of its panel, below its texts.
constexpr Place kRingField{0, 1500, 11500, 8300};

} // namespace e2e
