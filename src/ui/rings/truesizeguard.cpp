#include "ui/rings/truesizeguard.h"

#include "core/monitor.h"
#include "ui/form/controltable.h"
#include "ui/form/look.h"
#include "ui/form/sentencelabel.h"
#include "ui/platform/monitors.h"
#include "ui/rings/ringimage.h"
#include "ui/wording/sentences.h"

#include <QLabel>
#include <QWidget>

namespace ui {
namespace {

// Not part of the design: on both mode screens, centred where the ring would
// be, why no ring is shown.
const ControlRow kNoRingControls[] = {
    {"NoRing",
     Kind::Label,
     "",
     900,
     4200,
     9600,
     1800,
     pgothic(12, true),
     {kNone, kErrorRed, LookStyle::Centre},
     "",
     false},
};

} // namespace

TrueSizeGuard::TrueSizeGuard(QWidget* window, const core::SquareHome& home)
    : QObject(window), m_window(window), m_home(home),
      m_noRing(control<QLabel>(build(window, kNoRingControls), "NoRing")), m_watch(new MonitorWatch(window))
{
    connect(m_watch, &MonitorWatch::changed, this, &TrueSizeGuard::placeChanged);
}

void TrueSizeGuard::stop() { m_watch->disconnect(this); }

bool TrueSizeGuard::allows(const core::Box& box)
{
    if (m_judged && m_judged->box == box)
        return !m_judged->withhold; // nothing has moved since
    return judge(box);
}

bool TrueSizeGuard::judge(const core::Box& box)
{
    // What is drawn of the ring: the window cuts it.
    const QRect area =
        exactRingRect(ringBox(box), logicalDpi(m_window)).intersected(QRectF(m_window->rect())).toAlignedRect();
    const core::RingPlace place = m_home.placeOf(monitorsUnder(m_window, area), presentMonitors());
    const bool withhold = place != core::RingPlace::Home;
    const bool was = withholding();
    m_judged = Judged{box, withhold};
    if (withhold)
        setSentence(m_noRing, sentences::noRing(place, m_home.measured()));
    if (withhold != was) {
        m_noRing->setVisible(withhold);
        Q_EMIT withholdingChanged(withhold);
    }
    return !withhold;
}

void TrueSizeGuard::placeChanged()
{
    if (m_judged && judge(m_judged->box))
        Q_EMIT allowedAfterMove();
}

} // namespace ui
