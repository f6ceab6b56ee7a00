#include "ui/rings/ringstage.h"

#include "core/direction.h"
#include "core/monitor.h"
#include "core/scale.h"
#include "ui/form/look.h"
#include "ui/form/sentencelabel.h"
#include "ui/platform/beeper.h"
#include "ui/platform/displaylights.h"
#include "ui/platform/monitors.h"
#include "ui/rings/ringimage.h"
#include "ui/rings/ringpicture.h"
#include "ui/wording/sentences.h"

#include <QLabel>
#include <QWidget>
#include <utility>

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

RingStage::RingStage(QWidget* window, std::span<const ControlRow> table, const StageNeeds& needs, core::ShownGap& gap)
    : QObject(window), m_window(window), m_needs(needs), m_gap(gap), m_ahead(window, *needs.worker)
{
    for (const ControlRow& row : table) {
        if (row.kind != Kind::Ring)
            continue;
        if (row.index < 0 || row.index >= int(m_pictures.size()))
            tableFault("a ring picture of no direction:", QString::fromUtf8(row.name));
        auto* picture = new RingPicture(row.index, window);
        picture->setObjectName(QString::fromUtf8(row.name));
        picture->setBox({float(row.left), float(row.top), float(row.width), float(row.height)});
        picture->setShown(row.shown); // the widget itself stays visible
        picture->setStore(m_ahead.store());
        m_pictures[std::size_t(row.index)] = picture;
    }
    for (std::size_t d = 0; d < m_pictures.size(); ++d)
        if (!m_pictures[d])
            tableFault("no ring picture of the direction", QString::number(d));
    // Beneath every control, in the table's order, as if made first.
    for (auto it = m_pictures.rbegin(); it != m_pictures.rend(); ++it)
        (*it)->lower();
    m_noRing = control<QLabel>(build(window, kNoRingControls), "NoRing");
    connect(new MonitorWatch(window), &MonitorWatch::changed, this, &RingStage::placeChanged);
    connect(m_needs.lights, &DisplayLights::changed, this, &RingStage::lightChanged);
}

RingStage::~RingStage()
{
    // The store goes before the window deletes the pictures.
    for (RingPicture* picture : m_pictures)
        picture->setStore(nullptr);
}

void RingStage::stop()
{
    m_stopped = true;
    m_ahead.stop();
}

int RingStage::shownDirection() const
{
    if (withheld())
        return -1;
    for (const RingPicture* picture : m_pictures)
        if (picture->isShown())
            return picture->direction();
    return -1;
}

bool RingStage::present(int level)
{
    const core::SettingsTexts texts = m_needs.settings->settingsTexts();
    const core::SettingsCheck& check = m_settingsRead.check(texts);
    if (!check.settings)
        return false; // the top screen refuses such settings; the ring shown stays
    const core::Settings& s = *check.settings;
    const core::Box box = core::presentationBox(s, level);
    if (!judge(box)) {
        m_due = level;
        return false;
    }
    m_due.reset();

    if (!m_lightKnown) // the square's monitor stays while the stage lives: its light changes by itself only
        lightChanged();
    for (RingPicture* picture : m_pictures)
        picture->setShown(false);
    const int direction = m_gap.next(*m_needs.directions);
    RingPicture* picture = m_pictures[std::size_t(direction)];
    picture->setBox(ringBox(box));
    picture->setShown(true);
    Q_EMIT presented(level, texts.distance);
    m_needs.beeper->beep();
    m_ahead.prepareAfter(s, level, direction, m_light);
    return true;
}

bool RingStage::judge(const core::Box& box, bool again)
{
    if (!again && m_judged && m_judged->box == box)
        return !m_judged->withhold; // nothing has moved since
    // What is drawn of the ring: the window cuts it.
    const QRect area =
        exactRingRect(ringBox(box), logicalDpi(m_window)).intersected(QRectF(m_window->rect())).toAlignedRect();
    const core::RingPlace place = m_needs.squareHome->judge(monitorsUnder(m_window, area), presentMonitors());
    const bool withhold = place != core::RingPlace::Home;
    const bool was = withheld();
    m_judged = Judged{box, withhold};
    if (withhold)
        setSentence(m_noRing, sentences::noRing(place));
    if (withhold != was) {
        m_noRing->setVisible(withhold);
        // The ring shown stays the stage's, and comes back as it was.
        for (RingPicture* picture : m_pictures)
            picture->setVisible(!withhold);
    }
    return !withhold;
}

void RingStage::placeChanged()
{
    if (m_stopped || !m_judged)
        return;
    const core::Box box = m_judged->box;
    if (judge(box, true) && m_due)
        present(*m_due);
}

images::DisplayLight RingStage::homeLight() const
{
    const std::optional<core::Monitor>& home = m_needs.squareHome->monitor();
    return home ? m_needs.lights->lightOf(*home) : m_needs.lights->lightOf(m_window->screen());
}

void RingStage::lightChanged()
{
    if (m_stopped)
        return;
    const images::DisplayLight light = homeLight();
    const bool known = std::exchange(m_lightKnown, true);
    if (known && light == m_light)
        return;
    // The ring shown is drawn again in the new light, as it is: nothing is
    // presented, counted or sounded.
    m_light = light;
    for (RingPicture* picture : m_pictures)
        picture->setLight(m_light);
    m_ahead.relight(m_light);
}

} // namespace ui
