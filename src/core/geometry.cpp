/*
 * Sizes the ring for a level and finds the smallest one that can be drawn, with both pixel
 * functions resting on presentationBox().
 */
#include "core/geometry.h"

#include "core/scale.h"

#include <algorithm>

namespace core {

Box presentationBox(const Settings& settings, int level)
{
    const double kv = (settings.distance / kReferenceDistance) * (kReferenceLength / settings.height);
    const double kh = (settings.distance / kReferenceDistance) * (kReferenceLength / settings.width);
    const double a = roundedDecimal(level);
    // At 500 cm, with a 69 mm square and decimal 0.1, the divisor is 1 and the side 3780, so left
    // is 3810 and top 3210.
    const double h = (kv * kDesignSize) / (10 * a);
    const double w = (kh * kDesignSize) / (10 * a);
    return {kCentreX - w / 2, kCentreY - h / 2, w, h};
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

} // namespace core
