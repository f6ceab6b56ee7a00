#pragma once
// A measurement in mode II: the level shown, the answers in a row and the
// result. Two correct answers in a row step one size smaller, two wrong
// answers in a row finish. It never steps back.
#include "core/gap.h"
#include "core/scale.h"

#include <QtGlobal>
#include <optional>

namespace core {

// Answers in a row that move the staircase: as many correct ones step to the
// next level, as many wrong ones end the measurement.
constexpr int kInARow = 2;

// What follows an answer.
enum class AfterAnswer {
    SameLevel, // another ring of the level shown
    NextLevel, // a ring of the next level
    Finish,    // the result, kept by the measurement
};

class Measurement {
public:
    int level() const { return m_level; }
    int correctInARow() const { return m_correctInARow; }
    int wrongInARow() const { return m_wrongInARow; }
    const std::optional<ResultTexts>& result() const { return m_result; }
    LastGap& lastGap() { return m_lastGap; }

    // A measurement from the start: level 1, no answer counted, no result.
    // The gap shown stays, so that the first ring's differs from the last one's.
    void begin();
    // Counts one answer and says what follows; the result is kept once finished.
    AfterAnswer answer(bool correct);

private:
    qint16 m_level = kFirstLevel;
    qint16 m_correctInARow = 0;
    qint16 m_wrongInARow = 0;
    std::optional<ResultTexts> m_result;
    LastGap m_lastGap;
};

} // namespace core
