#pragma once
// The acuity scale: eleven levels from logMAR 1.0 (level 1, the largest ring)
// down to logMAR 0.0 (level 11), their values and the texts the screens show.
#include <QString>

namespace core {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 11;
// The step between levels, 10^0.1 as the acuity texts round it: written out
// to four places, so that level 11 comes out just under decimal 1.
constexpr double kStepFactor = 1.2589;

double logmar(int level);         // 1.1 - level / 10
double decimalAcuity(int level);  // 0.1 x kStepFactor^(level - 1), unrounded
double roundedDecimal(int level); // the decimal acuity as its "#0.00" text says it

QString oneDecimal(double value);  // "#0.0"
QString twoDecimals(double value); // "#0.00"

QString logmarText(int level);  // "logMAR 1.0"
QString decimalText(int level); // "（小数視力 0.10）"

// The two texts that state the result of a measurement.
struct ResultTexts {
    QString logmar;
    QString decimal;
    bool operator==(const ResultTexts&) const = default;
};

// Two wrong answers in a row at `level` (1..11): the last level passed, or "worse than 1.0".
ResultTexts stopTexts(int level);
// Two correct answers in a row at the last level.
ResultTexts bestTexts();

} // namespace core
