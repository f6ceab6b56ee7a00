#pragma once
// The ring of a mode screen: the four ring pictures Image1(0..3) at the
// places its control table gives, one of them shown at each presentation
// with a beep, and the rings drawn ahead of the next. A ring is shown only
// where it has its true size (truesizeguard.h), and its edges are drawn in
// the light of that monitor (stagelight.h).
#include "core/gap.h"
#include "core/settings.h"
#include "ui/form/controltable.h"
#include "ui/rings/drawahead.h"
#include "ui/rings/stagelight.h"
#include "ui/rings/truesizeguard.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <span>

class QThreadPool;
class QWidget;

namespace core {
class RandomDirections;
class LastGap;
class SquareHome;
} // namespace core

namespace ui {

class Beeper;
class DisplayLights;
class RingPicture;

// What a stage needs from the rest of the program.
struct StageNeeds {
    const core::SquareHome* squareHome; // where rings have their true size
    Beeper* beeper;                     // one beep per ring
    core::RandomDirections* directions; // gaps of the rings to come
    QThreadPool* worker;                // draws rings ahead
    const DisplayLights* lights;        // the light of the monitor rings are shown on
};

// What a presentation shows: a ring of `level`, sized for the settings the
// top screen's texts give now.
struct Presentation {
    int level;
    core::Settings settings;
    QString distance; // the viewing distance as typed
};

class RingStage : public QObject {
    Q_OBJECT
public:
    // The ring rows of `table` as pictures on `window`, beneath its controls;
    // `last` is the screen's session's: the gap the next ring's must differ from.
    RingStage(QWidget* window, std::span<const ControlRow> table, const StageNeeds& needs, core::LastGap& last);
    ~RingStage() override;

    // Shows one ring, with a gap other than the last, with a beep, and tells
    // `presented`. Where it would not have its true size it shows none,
    // returns false, and presents once it would.
    bool present(const Presentation& presentation);
    // True while the window stands where its ring would not have its true
    // size: no ring is shown, NoRing says why, and nothing should count that
    // the person could not see.
    bool withheld() const { return m_guard.withholding(); }
    // The gap of the ring shown; none before the first, and while withheld.
    std::optional<core::Gap> shownGap() const { return withheld() ? std::nullopt : m_shown; }
    // Whether the ring of this level and gap, at the settings of the last
    // presentation, is drawn ahead.
    bool isPrepared(int level, core::Gap gap) const { return m_ahead.isPrepared(level, gap); }
    // Draws now, on this thread, what is still to be drawn ahead (for tests).
    void prepareNow() { m_ahead.prepareNow(); }
    void stop(); // the window is going: nothing more is presented or drawn ahead

Q_SIGNALS:
    // A ring of `level` is shown, sized for a viewing distance typed as `distance`.
    void presented(int level, const QString& distance);
    // No ring is shown while `withheld`, for where the window stands.
    void withheldChanged(bool withheld);

protected:
    // A larger window shows more of a large ring: each picture is placed anew.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relight(const images::DisplayLight& light);

    const StageNeeds m_needs;
    core::LastGap& m_last;
    std::optional<core::Gap>
        m_shown; // the gap of the ring shown, while not withheld; read by the pictures' shown flags and the drawing ahead
    std::array<RingPicture*, 4> m_pictures{}; // Image1(0..3), in the order of core::kGaps
    TrueSizeGuard m_guard;                    // where a ring may be shown
    StageLight m_light;                       // the light rings are drawn in
    DrawAhead m_ahead;                        // the rings the next presentation can show
    std::optional<Presentation> m_due;        // waits until a ring may be shown
    bool m_stopped = false;
};

} // namespace ui
