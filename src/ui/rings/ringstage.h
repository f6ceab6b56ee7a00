#pragma once
// The ring of a mode screen: the four ring pictures Image1(0..3) at the
// places its control table gives, the rings drawn ahead of the next
// presentation, the message NoRing, and the watch on the monitors its window
// stands on. A ring is shown only where it has its true size
// (core/monitor.h); elsewhere NoRing says why, and the presentation waits
// until it may be shown. Its edges are drawn in the light of that monitor,
// and drawn again at once when that light changes.
#include "core/geometry.h"
#include "core/settings.h"
#include "ui/form/controltable.h"
#include "ui/rings/drawahead.h"

#include <QObject>
#include <array>
#include <optional>
#include <span>

class QLabel;
class QThreadPool;
class QWidget;

namespace core {
class RandomDirections;
class ShownGap;
class SquareHome;
} // namespace core

namespace ui {

class Beeper;
class DisplayLights;
class RingPicture;

// What a stage needs from the rest of the program.
struct StageNeeds {
    const core::SettingsSource* settings; // read afresh at every presentation
    const core::SquareHome* squareHome;   // where rings have their true size
    Beeper* beeper;                       // one beep per ring
    core::RandomDirections* directions;   // gaps of the rings to come
    QThreadPool* worker;                  // draws rings ahead
    const DisplayLights* lights;          // the light of the monitor rings are shown on
};

class RingStage : public QObject {
    Q_OBJECT
public:
    // The ring rows of `table` as pictures on `window`, beneath its controls;
    // `gap` is the screen's session's.
    RingStage(QWidget* window, std::span<const ControlRow> table, const StageNeeds& needs, core::ShownGap& gap);
    ~RingStage() override;

    // Shows one ring of `level`, sized for the top screen's settings, in a
    // direction other than the last, with a beep, and tells `presented`. With
    // settings the top screen refuses it changes nothing and returns false.
    // Where the ring would not have its true size it shows none, returns
    // false, and presents once it would.
    bool present(int level);
    // True while the window stands where its ring would not have its true
    // size: no ring is shown, NoRing says why, and nothing should count that
    // the person could not see.
    bool withheld() const { return m_judged && m_judged->withhold; }
    int shownDirection() const; // the direction of the ring shown, or -1
    // Whether the ring of this level and direction, at the settings of the
    // last presentation, is drawn ahead.
    bool isPrepared(int level, int direction) const { return m_ahead.isPrepared(level, direction); }
    // Draws now, on this thread, what is still to be drawn ahead (for tests).
    void prepareNow() { m_ahead.prepareNow(); }
    void stop(); // the window is going: nothing more is presented or drawn ahead

Q_SIGNALS:
    // A ring of `level` is shown, sized for a viewing distance typed as `distance`.
    void presented(int level, const QString& distance);

private:
    // Whether a ring in `box` may be shown where the window stands now; if
    // not, no ring is shown and NoRing says why, until it may.
    bool judge(const core::Box& box, bool again = false); // `again`: the window or a monitor moved
    void placeChanged();
    // The light of the monitor where rings have their true size, for the
    // pictures and what is drawn ahead.
    images::DisplayLight homeLight() const;
    void lightChanged(); // looks the light up again, and draws in it

    QWidget* m_window;
    const StageNeeds m_needs;
    core::ShownGap& m_gap;
    std::array<RingPicture*, 4> m_pictures{}; // Image1(0..3): the ring of each direction
    QLabel* m_noRing;                         // NoRing: why no ring is shown here
    core::SettingsReader m_settingsRead;      // the top screen's texts, read at every presentation
    DrawAhead m_ahead;                        // the rings the next presentation can show
    images::DisplayLight m_light;             // of the rings shown and drawn ahead
    bool m_lightKnown = false;                // looked up at the first presentation, then told of changes
    struct Judged {
        core::Box box;
        bool withhold;
    };
    std::optional<Judged> m_judged; // where the last box stands, until the window or a monitor moves
    std::optional<int> m_due;       // the level of a presentation that waits until a ring may be shown
    bool m_stopped = false;
};

} // namespace ui
