#pragma once
// The measurement's staircase: two correct answers in a row step one size
// smaller, two wrong answers in a row stop. It never steps back.
#include "core/scale.h"

#include <QtGlobal>

namespace core {

// Answers in a row that move the staircase: as many correct ones step to the
// next level, as many wrong ones end the measurement.
constexpr int kInARow = 2;

struct Staircase {
    qint16 level = 1;      // 1..11, held on the screen by VScroll1
    qint16 correctInARow = 0;
    qint16 wrongInARow = 0;
};

struct Outcome {
    enum Kind { SameLevel, NextLevel, Finish } kind;
    core::ResultTexts texts; // set for Finish
};

// Count one answer and say what follows; `state` is updated to what the screen keeps.
Outcome correctAnswer(Staircase& state);
Outcome wrongAnswer(Staircase& state);

} // namespace core
