#pragma once
// The flat middle of a UI picture: the largest rectangle about the picture's centre, in
// proportion to its sides, whose texels all have one colour (a panel's fill, a disc's
// inside). Bilinear sampling anywhere in `uv` reads that colour alone, so the painter draws
// that part as a plain colour and samples only the frame around it: the same pixels, with
// far fewer texels read.
#include "engine/core/Math.h"

namespace device {

struct FlatMiddle {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates; empty when u1 <= u0
    engine::Color color{0, 0, 0, 0};
    bool empty() const { return !(u1 > u0 && v1 > v0); }
};

// The flat middle of RGBA pixels, or an empty one when it would cover less than a quarter of
// the picture (splitting off a smaller one costs more draws than the sampling it saves).
FlatMiddle findFlatMiddle(const unsigned char* rgba, int width, int height);

}  // namespace device
