/*
 * Turns a control's name into its place in twips and that place into screen pixels. place searches
 * the screen's own control table, and area and centreOf both go through at, so all points are
 * rounded alike.
 */
#include "controls.h"

#include "core/twips.h"
#include "ui/screens/manualscreen.h"
#include "ui/screens/measurementscreen.h"
#include "ui/screens/topscreen.h"

#include <QtGlobal>
#include <cmath>

namespace e2e {

Place place(const QString& screen, const QString& control)
{
    // Any name other than Form1 and Form2 selects the table of Form4.
    const std::span<const ui::ControlRow> table = screen == u"Form1"   ? ui::TopScreen::table()
                                                  : screen == u"Form2" ? ui::ManualScreen::table()
                                                                       : ui::MeasurementScreen::table();
    for (const ui::ControlRow& row : table) {
        if (QString::fromUtf8(row.name) == control)
            return ui::windowPlace(table, row);
    }
    // qFatal ends the program, so a misspelt name never yields a place.
    qFatal("no control %s on %s", qPrintable(control), qPrintable(screen));
}

QPoint at(const QRect& window, double twipsX, double twipsY, double scale)
{
    return window.topLeft()
           + QPoint(int(std::lround(twips::toPixels(twipsX, 96) * scale)),
                    int(std::lround(twips::toPixels(twipsY, 96) * scale)));
}

QRect area(const QRect& window, const Place& place, double scale)
{
    const QPoint topLeft = at(window, place.left, place.top, scale);
    // Both corners are rounded and the size is their difference, so controls that share an edge in
    // twips also share it in pixels.
    const QPoint bottomRight = at(window, place.left + place.width, place.top + place.height, scale); // outside
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

QPoint centreOf(const QRect& window, const Place& place, double scale)
{
    return at(window, place.left + place.width / 2.0, place.top + place.height / 2.0, scale);
}

} // namespace e2e
