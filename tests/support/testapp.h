#pragma once
// What every widget test needs: the application set up as the program sets
// it up, time limits that a slower build stretches, and controls found by
// their object names, with a failure and a stand-in where one is not there.
#include "core/gap.h"
#include "core/monitor.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <source_location>
#include <type_traits>

namespace ui {
class ProgramStyle;
}

namespace testing {

// Font substitutes, style, C locale: once per test program.
void initApplication();
// The style initApplication gave the application.
const ui::ProgramStyle& programStyle();

// A time limit of `ms` on a quiet machine, stretched by the factor in
// TAVIMORA_TIMEOUT_FACTOR (raised for sanitizer builds, where everything runs
// two to three times slower).
int deadline(int ms);
// Polls `done`, handling events between polls, until it holds or the
// stretched `ms` have passed; whether it held.
bool waitFor(const std::function<bool()>& done, int ms = 5000);

// A widget of kind T that stands in for a control that is not there: kept
// for the whole program, so that a test goes on to its end, its later checks
// failing against it, and the test functions after it still run.
QWidget* standInParent();
template <typename T>
T* standIn()
{
    static T* w = [] {
        if constexpr (std::is_constructible_v<T, QWidget*>)
            return new T(standInParent());
        else if constexpr (std::is_constructible_v<T, core::Gap, QWidget*>)
            return new T(core::Gap::Up, standInParent()); // a ring picture
        else
            return new T(QString(), QColor(), standInParent()); // a graphical button
    }();
    return w;
}

// The control of that name and kind on `parent`; where there is none, a
// failure of the test function and a stand-in.
template <typename T = QWidget>
T* child(const QWidget* parent, const char* name, std::source_location at = std::source_location::current())
{
    if (T* w = parent->findChild<T*>(QString::fromUtf8(name)))
        return w;
    QTest::qFail(qPrintable(QStringLiteral("no control %1 of that kind").arg(QString::fromUtf8(name))), at.file_name(),
                 int(at.line()));
    return standIn<T>();
}

void click(const QWidget* parent, const char* name);

// The caption of a label or button, the text of a text box.
QString caption(const QWidget* control);
inline QString text(const QWidget* parent, const char* name) { return caption(child(parent, name)); }

// The logical-pixel rectangle of a control given in twips at 96 dpi (15 twips a pixel).
QRect expectedRect(int left, int top, int width, int height);

// The monitor `window` stands on, or, where `here` is false, one that has gone since.
core::Monitor squareMonitor(const QWidget& window, bool here);
// Tells `window` that it has moved, where it stands: where its ring stands is judged again.
void sendMove(QWidget& window);

} // namespace testing
