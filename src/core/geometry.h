#pragma once
// Where and how large a ring is drawn: a box in twips on the mode screen.
#include "core/settings.h"

namespace core {

constexpr double kReferenceDistance = 500; // cm at which a level-1 ring is the design size
constexpr double kReferenceLength = 69;    // mm of the calibration square at the design size
constexpr double kDesignSize = 3780;       // twips, rounded decimal acuity 0.10
constexpr double kCentreX = 5700;          // twips from the left of the client area
constexpr double kCentreY = 5100;          // twips from the top

// The Landolt ring's proportions as shares of its box: the hole 3/5 across,
// the gap (and the stroke) 1/5.
constexpr double kHoleShare = 0.6;
constexpr double kGapShare = 0.2;

struct Box {
    double left, top, width, height;
    bool operator==(const Box&) const = default;
};

// The ring's box at `level` for these settings (distance in cm, the measured
// height and width of the calibration square in mm).
Box presentationBox(const Settings& settings, int level);

// The narrower gap of the ring at `level` (a fifth of the box), in device pixels.
double gapPixels(const Settings& settings, int level, double pixelsPerTwip);

// The highest level (the smallest ring) whose gap is at least one device pixel; 0 if none.
int smallestDrawableLevel(const Settings& settings, double pixelsPerTwip);

// A window's client area, in twips.
struct WindowArea {
    double width, height;
};
// Whether `box` lies wholly inside `window`.
bool fitsIn(const Box& box, WindowArea window);
// The lowest level (the largest ring) whose ring lies wholly inside
// `window`; 0 if none does.
int largestFittingLevel(const Settings& settings, WindowArea window);

// What the ring of a presentation is, against the window it is shown in.
enum class RingFit {
    Whole,            // inside the window, its gap a device pixel or more
    GapUnderPixel,    // its gap narrower than a device pixel: it cannot be seen as it should
    LargerThanWindow, // part of it lies outside the window
};
RingFit ringFit(const Settings& settings, int level, double pixelsPerTwip, WindowArea window);

} // namespace core
