#include "core/geometry.h"

#include "core/scale.h"

#include <algorithm>

namespace core {

Box presentationBox(double distance, double height, double width, int level)
{
    const double kv = (distance / kReferenceDistance) * (kReferenceLength / height);
    const double kh = (distance / kReferenceDistance) * (kReferenceLength / width);
    const double a = roundedDecimal(level);
    const double h = (kv * kDesignSize) / (10 * a);
    const double w = (kh * kDesignSize) / (10 * a);
    return {kCentreX - w / 2, kCentreY - h / 2, w, h};
}

double gapPixels(double distance, double height, double width, int level, double pixelsPerTwip)
{
    const Box box = presentationBox(distance, height, width, level);
    return std::min(box.width, box.height) * kGapShare * pixelsPerTwip;
}

int smallestDrawableLevel(double distance, double height, double width, double pixelsPerTwip)
{
    for (int level = kLastLevel; level >= kFirstLevel; --level)
        if (gapPixels(distance, height, width, level, pixelsPerTwip) >= 1)
            return level;
    return 0;
}

} // namespace core
