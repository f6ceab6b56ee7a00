/*
 * Computes a ring's box around a fixed centre: twice the distance doubles both sides, while a
 * square measured twice as high halves only the height.
 */
#include "chart/geometry.h"

#include "chart/scale.h"

namespace chart {

Box presentationBox(double distance, double height, double width, int level)
{
    const double kv = (distance / kReferenceDistance) * (kReferenceLength / height);
    const double kh = (distance / kReferenceDistance) * (kReferenceLength / width);
    const double a = roundedDecimal(level);
    const double h = (kv * kDesignSize) / (10 * a);
    const double w = (kh * kDesignSize) / (10 * a);
    return {kCentreX - w / 2, kCentreY - h / 2, w, h};
}

} // namespace chart
