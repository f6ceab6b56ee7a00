#pragma once
// Rings on a mode screen as the real-window tests judge them: found in a
// screenshot and held against the exact box the program claims to draw.
#include "ringfinder.h"
#include "xsession.h"

#include <QRectF>
#include <QString>
#include <functional>

namespace e2e {

using ringfinder::measureRing;
using ringfinder::RingMeasure;
using ringfinder::ringOffBy;

RingMeasure ringOn(const Program& p, const QRect& window);
// Takes screenshots until `done` holds or the deadline has passed; the last measure.
RingMeasure waitForRing(const Program& p, const QRect& window, const std::function<bool(const RingMeasure&)>& done);
// A ring other than `before`: another gap or another box.
bool another(const RingMeasure& r, const RingMeasure& before);
// The exact box of the ring at `level` for these settings, in screen pixels.
QRectF exactBox(const Program& p, const QRect& window, double distance, double height, double width, int level);
QString describe(const RingMeasure& m, const QRectF& exact);
// The ring of `exact`, judged roughly, as the ring finder sees rings of a few
// pixels: its size and centre within 2 pixels. Checks in light follow.
bool nearBox(const RingMeasure& m, const QRectF& exact);
// The ring is as large as it claims, where it belongs, with a clear gap a fifth of its size wide.
bool ringMatches(const RingMeasure& m, const QRectF& exact);

// Within 2 pixels of the centre of `area`.
bool centredIn(const QRect& frame, const QRect& area);
QString describeRect(const QRect& r);
// Where a failing run keeps a picture: the temporary folder, under a name of this test process's own.
QString keptAs(const QString& name);

} // namespace e2e
