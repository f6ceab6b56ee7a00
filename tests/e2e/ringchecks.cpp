/*
 * Holds a ring measured in a screenshot against the box that core::presentationBox gives for the
 * same settings. waitForRing repeats ringOn until the caller's condition holds, exactBox gives the
 * expected box in screen pixels, and nearBox or ringMatches compares the two, loosely or strictly.
 */
#include "ringchecks.h"

#include "core/geometry.h"
#include "core/twips.h"
#include "testapp.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineF>
#include <cmath>

using namespace Qt::StringLiterals;

namespace e2e {

RingMeasure ringOn(const Program& p, const QRect& window)
{
    return measureRing(p.screenshot(), p.area(window, kRingField));
}

RingMeasure waitForRing(const Program& p, const QRect& window, const std::function<bool(const RingMeasure&)>& done)
{
    RingMeasure m;
    testing::waitFor([&] {
        m = ringOn(p, window);
        return done(m);
    });
    // After a timeout this is a measure that failed `done`, so callers must judge it again.
    return m;
}

bool another(const RingMeasure& r, const RingMeasure& before)
{
    return r.found && (r.gap != before.gap || r.box != before.box);
}

QRectF exactBox(const Program& p, const QRect& window, double distance, double height, double width, int level)
{
    const core::Box b = core::presentationBox({distance, height, width}, level);
    // Single precision, as the screens keep a picture's box.
    const QRectF logical = twips::toRectF(float(b.left), float(b.top), float(b.width), float(b.height), 96);
    // Only the window's corner counts, and it is added unscaled: at scale 2 a logical offset of
    // 100 becomes 200 pixels from that corner.
    return QRectF(window.topLeft() + logical.topLeft() * p.scale(), logical.size() * p.scale());
}

QString describe(const RingMeasure& m, const QRectF& exact)
{
    return u"found %1x%2 at %3,%4 gap %5 width %6; exact %7x%8 at %9,%10"_s.arg(m.outer.width())
        .arg(m.outer.height())
        .arg(m.centre.x())
        .arg(m.centre.y())
        .arg(ringfinder::gapName(m.gap))
        .arg(m.gapWidth)
        .arg(exact.width())
        .arg(exact.height())
        .arg(exact.center().x())
        .arg(exact.center().y());
}

bool nearBox(const RingMeasure& m, const QRectF& exact)
{
    return m.found && std::abs(m.outer.width() - exact.width()) <= 2 && std::abs(m.outer.height() - exact.height()) <= 2
           && QLineF(m.centre, exact.center()).length() <= 2;
}

bool ringMatches(const RingMeasure& m, const QRectF& exact)
{
    // A vertical gap is held against the box's width, any other against its height: for a box 50
    // wide and 60 high, 10 or 12 pixels.
    const double fifth = (m.gap && core::isVertical(*m.gap) ? exact.width() : exact.height()) / 5;
    return m.found && std::abs(m.outer.width() - exact.width()) <= 1 && std::abs(m.outer.height() - exact.height()) <= 1
           && std::abs(m.centre.x() - exact.center().x()) <= 1 && std::abs(m.centre.y() - exact.center().y()) <= 1
           && m.contrast > 1.5 && std::abs(m.gapWidth - fifth) <= 1;
}

bool centredIn(const QRect& frame, const QRect& area)
{
    // QRectF keeps half pixels, where QRect::center() rounds to whole ones.
    const QPointF d = QRectF(frame).center() - QRectF(area).center();
    return std::abs(d.x()) <= 2 && std::abs(d.y()) <= 2;
}

QString describeRect(const QRect& r) { return u"%1x%2+%3+%4"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); }

QString keptAs(const QString& name)
{
    // The process ID keeps test processes running side by side from overwriting each other's
    // pictures.
    return QDir::temp().filePath(u"tavimora-%1-%2"_s.arg(QCoreApplication::applicationPid()).arg(name));
}

} // namespace e2e
