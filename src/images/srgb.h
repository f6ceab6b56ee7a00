#pragma once
// The sRGB transfer function (IEC 61966-2-1): how a screen's code values map
// to the light it gives, as a share of white's. Every desktop monitor and TV
// follows it, and Qt takes an image without a colour space to be sRGB.
//
// Light is what the eye sums over a pixel, so a ring's edge pixel is given
// the code value whose light is the share of the pixel the ring leaves
// uncovered. Code 128, halfway in code values, gives only 22 % of white's light.
#include <QtGlobal>

namespace images {

// Light (0 black, 1 white) to a code value on the scale 0 to 1, and back.
double srgbEncode(double light);
double srgbDecode(double code);

// The 8-bit grey of a pixel of which the ring covers `coverage` (0 to 1):
// round(255 * srgbEncode(1 - coverage)), from a table. 0 and 1 give 255 and 0.
uchar greyForCoverage(double coverage);

} // namespace images
