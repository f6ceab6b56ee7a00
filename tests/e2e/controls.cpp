#include "controls.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form4.h"

#include <QtGlobal>

namespace e2e {

Place place(const QString& screen, const QString& control)
{
    const std::span<const ui::ControlRow> table = screen == u"Form1" ? ui::Form1::table()
                                                  : screen == u"Form2" ? ui::Form2::table()
                                                                       : ui::Form4::table();
    for (const ui::ControlRow& row : table) {
        if (QString::fromUtf8(row.name) != control)
            continue;
        Place p{double(row.left), double(row.top), double(row.width), double(row.height)};
        if (row.parent) {
            const Place frame = place(screen, QString::fromUtf8(row.parent));
            p.left += frame.left;
            p.top += frame.top;
        }
        return p;
    }
    qFatal("no control %s on %s", qPrintable(control), qPrintable(screen));
}

} // namespace e2e
