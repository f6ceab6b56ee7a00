/*
 * Turns a screen's table of rows into live widgets and ties them together. build() has create()
 * make each widget, sets what all kinds share and files it by name in a hash; tabOrder() and
 * labelFor() look widgets up in that hash, so they come after it. windowPlace() needs no widgets
 * and works from the rows alone.
 */
#include "ui/form/controltable.h"

#include "core/twips.h"
#include "ui/form/fonts.h"
#include "ui/form/plaincontrols.h"
#include "ui/platform/monitors.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace ui {
namespace {

// kNone becomes an invalid QColor, which shapes and graphical buttons test for. The table's
// colours have no alpha, so it is added here: 0x0000FF becomes 0xFF0000FF, opaque blue.
QColor colour(int rgb) { return rgb == kNone ? QColor() : QColor(QRgb(0xFF000000u | unsigned(rgb))); }

void setColours(QWidget* w, const Look& look, QPalette::ColorRole backRole)
{
    // Changes a copy of the widget's own palette, so a colour left at kNone stays as it was.
    QPalette pal = w->palette();
    if (look.back != kNone) {
        pal.setColor(backRole, colour(look.back));
        w->setAutoFillBackground(true);
    }
    if (look.fore != kNone) {
        pal.setColor(QPalette::WindowText, colour(look.fore));
        pal.setColor(QPalette::Text, colour(look.fore));
    }
    w->setPalette(pal);
}

QWidget* create(const ControlRow& row, QWidget* parent)
{
    const QString caption = QString::fromUtf8(row.caption);
    const Look& look = row.look;
    switch (row.kind) {
    case Kind::Label: {
        auto* label = new CaptionLabel(caption, parent);
        label->setWordWrap(true);
        label->setIndent(0); // a bordered QLabel would otherwise indent its text by half an "x"
        label->setAlignment(Qt::AlignTop | ((look.style & LookStyle::Centre) ? Qt::AlignHCenter : Qt::AlignLeft));
        if (look.style & LookStyle::Border) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
        }
        setColours(label, look, QPalette::Window);
        return label;
    }
    case Kind::Button:
        return new CommandButton(caption, parent);
    case Kind::Graphical:
        return new GraphicalButton(caption, colour(look.back), parent);
    case Kind::TextBox: {
        auto* box = new QLineEdit(caption, parent);
        box->setFrame(!(look.style & LookStyle::NoBorder));
        box->setAlignment(Qt::AlignVCenter | ((look.style & LookStyle::Centre) ? Qt::AlignHCenter : Qt::AlignLeft));
        return box;
    }
    case Kind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        setColours(frame, look, QPalette::Window);
        return frame;
    }
    case Kind::Rectangle:
    case Kind::RoundRect:
        return new ShapeWidget(row.kind == Kind::RoundRect, colour(look.back), look.borderWidth, parent);
    case Kind::Ring:
        // Ends in the null return below. build() skips rings before it calls create(), and so can
        // use the result unchecked.
        break; // made by the screen's ring stage
    case Kind::ScrollBar:
        return new QScrollBar(Qt::Vertical, parent); // its owner sets the range it holds
    }
    return nullptr;
}

} // namespace

// Adds up the offsets of the enclosing frames by recursion: a control at left 300 in a frame at
// left 1000 lies at 1300, while its width and height stay its own. The chain of parents must end
// in a row that has none.
WindowPlace windowPlace(std::span<const ControlRow> table, const ControlRow& row)
{
    WindowPlace place{double(row.left), double(row.top), double(row.width), double(row.height)};
    if (!row.parent)
        return place;
    for (const ControlRow& frame : table)
        if (qstrcmp(frame.name, row.parent) == 0) {
            const WindowPlace origin = windowPlace(table, frame);
            place.left += origin.left;
            place.top += origin.top;
            return place;
        }
    tableFault("no frame named", QString::fromUtf8(row.parent));
}

// qFatal() ends the program, so callers go on after their check without handling a missing widget.
void tableFault(const char* what, const QString& name) { qFatal("control table: %s %s", what, qPrintable(name)); }

Controls build(QWidget* form, std::span<const ControlRow> table)
{
    Controls controls;
    QList<QWidget*> onTop;
    const double dpi = logicalDpi(form);
    for (const ControlRow& row : table) {
        if (row.kind == Kind::Ring)
            continue; // the ring stage's (ui/rings/ringstage.h)
        // Only widgets already made are found here, so a frame's row must come before the rows of
        // the controls inside it.
        QWidget* parent = row.parent ? controls.value(QString::fromUtf8(row.parent)) : form;
        if (!parent)
            tableFault("no frame named", QString::fromUtf8(row.parent));
        QWidget* w = create(row, parent);
        w->setObjectName(QString::fromUtf8(row.name));
        // The rectangle is relative to the parent, so a control in a frame is given in the frame's
        // coordinates, not the window's.
        w->setGeometry(twips::toRect(row.left, row.top, row.width, row.height, dpi));
        w->setFont(makeFont(row.font));
        if (*row.tooltip)
            w->setToolTip(QString::fromUtf8(row.tooltip));
        w->setFocusPolicy(row.kind == Kind::Button || row.kind == Kind::Graphical || row.kind == Kind::TextBox
                              ? Qt::StrongFocus
                              : Qt::NoFocus);
        // A scroll bar stays hidden whatever its row says. The explicit hide also keeps it hidden
        // when the form itself is shown.
        w->setVisible(row.shown && row.kind != Kind::ScrollBar);
        if (row.kind == Kind::Button || row.kind == Kind::Graphical || row.kind == Kind::TextBox)
            onTop.append(w);
        // Names must be unique within a table: a second row of the same name would replace the
        // first in the hash, though both widgets would exist.
        controls.insert(w->objectName(), w);
    }
    // Done after the loop, since a widget created later would again lie above one already raised.
    // Raising in list order keeps the table's order among these controls; raise() only moves a
    // widget among its siblings.
    for (QWidget* w : onTop)
        w->raise();
    return controls;
}

void setUpWindow(QWidget* form, const QString& caption, int width, int height)
{
    form->setWindowTitle(caption);
    form->resize(twips::toRect(0, 0, width, height, logicalDpi(form)).size());
    form->setAutoFillBackground(true); // white: the application's palette
}

void tabOrder(const Controls& controls, std::initializer_list<const char*> names)
{
    // Qt links two widgets at a time, so A, B, C becomes A to B, then B to C; the first name has
    // nothing before it to link.
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* w = controls.value(QString::fromUtf8(name));
        if (!w)
            tableFault("no control in the tab order named", QString::fromUtf8(name));
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void labelFor(const Controls& controls, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    for (const auto& [label, named] : pairs) {
        // The control may be any widget, but the label must really be a QLabel; either lookup
        // stops the program if it fails.
        QWidget* w = control<QWidget>(controls, named);
        auto* l = control<QLabel>(controls, label);
        if (l->parentWidget() != w->parentWidget())
            tableFault("a label in another frame than its control:", QString::fromUtf8(label));
        l->setBuddy(w);
    }
}

} // namespace ui
