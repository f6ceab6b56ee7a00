#pragma once
// Where the controls the real-window tests press lie on their screens: the
// design rectangles in twips, from the top left of the window's client area.
#include <QRect>

namespace e2e {

struct Place {
    int left, top, width, height;
};

namespace form1 {
constexpr Place kEnd{8160, 360, 975, 495};                    // Command3 "ＥＮＤ"
constexpr Place kManual{6480, 5280, 2295, 615};                // Command1 "Ⅰ マニュアルモードへ "
constexpr Place kMeasurement{6480, 6240, 2295, 615};           // Command2 "Ⅱ 視力測定モードへ "
constexpr Place kDistance{480 + 3480, 1920 + 720, 735, 495};   // Text1, inside Frame1
constexpr Place kHeight{5760, 2880, 735, 495};                 // Text2
} // namespace form1

constexpr Place kModeEnd{10680, 120, 855, 375}; // Command3 on Form2 and Form4

namespace form2 {
constexpr Place kBack{2880, 120, 1335, 375};          // Command2 "トップ画面へ"
constexpr Place kMeasurement{4320, 120, 1935, 375};   // Command1 "Ⅱ 視力測定モードへ"
constexpr Place kSame{12840, 3960, 615, 495};         // Command5 "・"
constexpr Place kSmaller{12840, 4560, 615, 735};      // Command6 "V"
constexpr Place kContinuous{12360, 6240, 1575, 615};  // Command8 "連続ランダム提示"
constexpr Place kCount{13440, 7080, 855, 495};        // Text2
constexpr Place kInterval{13440, 7560, 855, 495};     // Text3
constexpr Place kStart{12360, 8280, 1095, 615};       // Command9 "START"
} // namespace form2

namespace form4 {
constexpr Place kBack{3120, 120, 1335, 375};          // Command2 "トップ画面へ"
constexpr Place kManual{4560, 120, 2055, 375};        // Command1 "Ⅰ マニュアルモードへ"
constexpr Place kDontKnow{13200, 4800, 495, 495};     // Command8 "？"
constexpr Place kAgain{12720, 4560, 1455, 975};       // Command9 "再測定"
constexpr Place kPrint{13200, 8640, 735, 375};        // Command10 "ｐｒｉｎｔ"
// Command4..Command7, by the direction they answer: up, right, down, left.
constexpr Place kAnswers[] = {{13080, 3960, 735, 735}, {13800, 4680, 735, 735}, {13080, 5400, 735, 735},
                              {12360, 4680, 735, 735}};
} // namespace form4

// Where rings are drawn on a mode screen: left of its panel, below its texts.
constexpr Place kRingField{0, 1500, 11500, 8300};

} // namespace e2e
