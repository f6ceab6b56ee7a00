#pragma once
// The benchmark's figures, one file each with its bound beside it. Each
// measures, compares with its floor and adds its row to the table.
#include "measuring.h"

namespace bench {

void startupFigure(Bench& b);
void clickFigure(Bench& b);
void ticksFigure(Bench& b);
void answersFigure(Bench& b);
void memoryFigure(Bench& b);
void extremesFigure(Bench& b);
void busyFigure(Bench& b);
void instructionsFigure(Bench& b);

} // namespace bench
