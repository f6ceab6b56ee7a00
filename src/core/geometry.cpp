#include "core/geometry.h"

#include "core/scale.h"

#include <algorithm>

namespace core {

Box presentationBox(const Settings& settings, int level)
{
    // How much larger than on the design's chart (its reference distance and
    // square) the ring must be, up and across.
    const double farther = settings.distance / kReferenceDistance;
    const double tallScale = farther * (kReferenceLength / settings.height);
    const double wideScale = farther * (kReferenceLength / settings.width);
    // The design picture is the ring of decimal acuity 0.1: the ring of
    // acuity `decimal` is a tenth of it divided by that acuity.
    const double decimal = roundedDecimal(level);
    const double height = (tallScale * kDesignSize) / (10 * decimal);
    const double width = (wideScale * kDesignSize) / (10 * decimal);
    return {kCentreX - width / 2, kCentreY - height / 2, width, height};
}

double gapPixels(const Settings& settings, int level, double pixelsPerTwip)
{
    const Box box = presentationBox(settings, level);
    return std::min(box.width, box.height) * kGapShare * pixelsPerTwip;
}

int smallestDrawableLevel(const Settings& settings, double pixelsPerTwip)
{
    // Starts from the smallest ring, so the first level that passes is the highest.
    for (int level = kLastLevel; level >= kFirstLevel; --level)
        if (gapPixels(settings, level, pixelsPerTwip) >= 1)
            return level;
    return 0;
}

bool fitsIn(const Box& box, WindowArea window)
{
    // Written so that a box of infinite or undefined size fits nowhere.
    return box.left >= 0 && box.top >= 0 && box.left + box.width <= window.width
           && box.top + box.height <= window.height;
}

int largestFittingLevel(const Settings& settings, WindowArea window)
{
    for (int level = kFirstLevel; level <= kLastLevel; ++level)
        if (fitsIn(presentationBox(settings, level), window))
            return level;
    return 0;
}

RingFit ringFit(const Settings& settings, int level, double pixelsPerTwip, WindowArea window)
{
    if (!fitsIn(presentationBox(settings, level), window))
        return RingFit::LargerThanWindow;
    return gapPixels(settings, level, pixelsPerTwip) >= 1 ? RingFit::Whole : RingFit::GapUnderPixel;
}

} // namespace core
