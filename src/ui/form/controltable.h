#pragma once
// Screens are declared as tables, one row per control, read side by side with
// their design: name, kind, caption, rectangle in twips, font, look, tooltip,
// shown at start. build() turns the rows into widgets named after the controls;
// the ring pictures are the ring stage's to make (ui/rings/ringstage.h).
// A table that does not match its screen (a missing frame, a control looked
// up that the table lacks) stops the program at once, in every build.
#include "core/gap.h"
#include "ui/form/fonts.h"
#include "ui/form/look.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

namespace ui {

enum class Kind {
    Label,
    Button,    // a standard push button
    Graphical, // a button with a flat face colour (and perhaps a picture)
    TextBox,
    Frame, // a container with a background colour
    Rectangle,
    RoundRect,
    Ring,      // an element of Image1, `index` its direction: made by the ring stage
    ScrollBar, // a hidden value holder
};

// One row of a screen's control table.
struct ControlRow {
    const char* name;
    Kind kind;
    const char* caption; // UTF-8
    int left, top, width, height;
    Font font = {};
    Look look = {};
    const char* tooltip = "";
    bool shown = true;
    const char* parent = nullptr;                // a frame of the same table
    std::optional<core::Gap> gap = std::nullopt; // a ring picture's
};

// Where a row lies in twips from the top left of its window's client area:
// a control inside a frame is placed by the frame.
struct WindowPlace {
    double left, top, width, height;
};
WindowPlace windowPlace(std::span<const ControlRow> table, const ControlRow& row);

using Controls = QHash<QString, QWidget*>;

// Creates the controls on `form`, in table order (later rows are drawn above
// earlier ones), then raises buttons and text boxes above everything else.
Controls build(QWidget* form, std::span<const ControlRow> table);

// Window caption, client size in twips, white background.
void setUpWindow(QWidget* form, const QString& caption, int width, int height);

// Focus moves through `names` in this order; nothing else takes the focus.
void tabOrder(const Controls& controls, std::initializer_list<const char*> names);

// Each label names its control for screen readers, as a sighted person reads
// the label beside it: {label, control} pairs of one parent.
void labelFor(const Controls& controls, std::initializer_list<std::pair<const char*, const char*>> pairs);

// Stops the program: a control table does not match its screen.
[[noreturn]] void tableFault(const char* what, const QString& name);

template <typename T>
T* control(const Controls& controls, const QString& name)
{
    T* w = qobject_cast<T*>(controls.value(name));
    if (!w)
        tableFault("no control of that kind named", name);
    return w;
}
template <typename T>
T* control(const Controls& controls, const char* name)
{
    return control<T>(controls, QString::fromUtf8(name));
}

} // namespace ui
