#pragma once
// A control's look as a control table gives it: colours, border, alignment.
namespace ui {

constexpr int kNone = -1;

// Flags of a look, combined with |.
namespace LookStyle {
enum : unsigned {
    Plain = 0,
    Border = 1,   // single border (labels, text boxes)
    Centre = 2,   // text centred
    NoBorder = 4, // text box without its border
};
} // namespace LookStyle

struct Look {
    int back = kNone; // 0xRRGGBB; a label with a background is opaque
    int fore = kNone;
    unsigned style = LookStyle::Plain;
    int borderWidth = 1; // shapes
};

// The looks that recur across screens.
constexpr Look kBlueText{kNone, 0x0000FF}; // instructions
constexpr int kErrorRed = 0xC00000;        // what is wrong with an entry
constexpr int kNoticeBrown = 0x804000;     // what the user should know of an entry, or of a ring

} // namespace ui
