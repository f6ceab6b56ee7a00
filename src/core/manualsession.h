#pragma once
// A session of mode I: the level shown, stepped by hand, and the continuous
// random run, a given number of rings at a given interval. The application
// keeps it while the manual screen is closed.
#include "core/gap.h"
#include "core/scale.h"

#include <QString>
#include <QtGlobal>

namespace core {

// Where the continuous presentation stands.
enum class RunState {
    None,    // no run since the screen opened
    Running, // rings are being presented
    Stopped, // by STOP, before all were presented
    Ended,   // all were presented
};

// One size bigger (towards logMAR 1.0, level 1) or smaller (towards 0.0, level 11).
enum class Step { Bigger, Smaller };

class ManualSession {
public:
    static constexpr int kLongestInterval = 32; // seconds: the longest interval the design allows

    int level() const { return m_level; }
    LastGap& lastGap() { return m_lastGap; }
    int presented() const { return m_presented; }
    int presentations() const { return m_presentations; }
    int intervalSeconds() const { return m_intervalSeconds; }
    RunState runState() const { return m_runState; }

    // The screen opens: level 1, the run's count from zero, no last gap (the
    // next ring's is not up). The run's number and interval stay as last typed.
    void begin();
    // One level bigger or smaller; false at either end, where the level stays.
    bool step(Step step);
    // A level set directly (the level holder moved), kept within the levels.
    void setLevel(int level);

    // The number of rings a run presents, as typed; a text that is not a
    // number leaves the last one. Whether it was taken.
    bool typePresentations(const QString& text);
    // The interval as typed, likewise.
    bool typeInterval(const QString& text);
    // Starts a run at the interval typed: false, and nothing starts, unless
    // it is 1 to kLongestInterval seconds.
    bool startRun(const QString& interval);
    // One tick of a run: true if it presents a ring (and counts it), false
    // once all are presented, which ends the run.
    bool tick();
    // STOP: a run going on stops where it stands.
    void stopRun();

private:
    qint16 m_level = kFirstLevel;
    LastGap m_lastGap;
    qint16 m_presented = 0;       // rings presented so far by the run
    qint16 m_presentations = 0;   // rings a run presents
    qint16 m_intervalSeconds = 0; // between two rings of a run
    RunState m_runState = RunState::None;
};

} // namespace core
