#include "ui/rings/ringstage.h"

#include "core/scale.h"
#include "ui/platform/beeper.h"
#include "ui/rings/ringimage.h"
#include "ui/rings/ringpicture.h"

#include <QEvent>
#include <QWidget>

namespace ui {

RingStage::RingStage(QWidget* window, std::span<const ControlRow> table, const StageNeeds& needs, core::LastGap& last)
    : m_needs(needs), m_last(last), m_guard(window, *needs.squareHome),
      m_light(window, *needs.squareHome, *needs.lights), m_ahead(window, *needs.worker)
{
    for (const ControlRow& row : table) {
        if (row.kind != Kind::Ring)
            continue;
        const std::optional<core::Gap> ringGap = row.gap;
        if (!ringGap)
            tableFault("a ring picture of no gap:", QString::fromUtf8(row.name));
        auto* picture = new RingPicture(*ringGap, window);
        picture->setObjectName(QString::fromUtf8(row.name));
        picture->setBox({float(row.left), float(row.top), float(row.width), float(row.height)});
        picture->setShown(row.shown); // the widget itself stays visible
        picture->setStore(m_ahead.store());
        m_pictures[core::indexOf(*ringGap)] = picture;
    }
    for (core::Gap g : core::kGaps)
        if (!m_pictures[core::indexOf(g)])
            tableFault("no ring picture of the gap", QString::number(core::quarterTurns(g)));
    // Beneath every control, in the table's order, as if made first.
    for (auto it = m_pictures.rbegin(); it != m_pictures.rend(); ++it)
        (*it)->lower();
    window->installEventFilter(this);
    // The ring shown stays the stage's while it is withheld, and comes back as it was.
    connect(&m_guard, &TrueSizeGuard::withholdingChanged, this, [this](bool withhold) {
        for (RingPicture* picture : m_pictures)
            picture->setVisible(!withhold);
        Q_EMIT withheldChanged(withhold);
    });
    connect(&m_guard, &TrueSizeGuard::allowedAfterMove, this, [this] {
        if (!m_stopped && m_due)
            present(*m_due);
    });
    connect(&m_light, &StageLight::changed, this, &RingStage::relight);
}

RingStage::~RingStage()
{
    // The store goes before the window deletes the pictures.
    for (RingPicture* picture : m_pictures)
        picture->setStore(nullptr);
}

bool RingStage::eventFilter(QObject* /*the window alone*/, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        for (RingPicture* picture : m_pictures)
            picture->windowResized();
    return false;
}

void RingStage::stop()
{
    m_stopped = true;
    m_guard.stop();
    m_ahead.stop();
}

bool RingStage::present(const Presentation& p)
{
    const core::Box box = core::presentationBox(p.settings, p.level);
    if (!m_guard.allows(box)) {
        m_due = p;
        return false;
    }
    m_due.reset();
    const images::DisplayLight& light = m_light.light();
    for (RingPicture* picture : m_pictures)
        picture->setShown(false);
    const core::Gap gap = m_last.next(*m_needs.directions);
    m_shown = gap;
    RingPicture* picture = m_pictures[core::indexOf(gap)];
    picture->setLight(light);
    picture->setBox(ringBox(box));
    picture->setShown(true);
    Q_EMIT presented(p.level, p.distance);
    m_needs.beeper->beep();
    m_ahead.prepareAfter(p.settings, p.level, box, gap, light);
    return true;
}

void RingStage::relight(const images::DisplayLight& light)
{
    if (m_stopped)
        return;
    // The ring shown is drawn again in the new light, as it is: nothing is
    // presented, counted or sounded.
    for (RingPicture* picture : m_pictures)
        picture->setLight(light);
    if (m_shown)
        m_ahead.relight(light, *m_shown);
}

} // namespace ui
