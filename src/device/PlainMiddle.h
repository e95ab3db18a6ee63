#pragma once
// The plain middle of a UI picture: the largest rectangle about the picture's centre whose
// texels have one colour in every row, the rows' colours changing evenly from bottom to top
// (a panel's flat fill, a button's graded face, a disc's inside). Bilinear sampling anywhere
// in its texture coordinates reads what the colours at its bottom and top edges blend to, so
// the painter draws that part as a plain, graded quad and samples only the frame around it:
// the same pixels, within rounding, with far fewer texels read.
#include "engine/core/Math.h"

namespace device {

struct PlainMiddle {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates; empty when u1 <= u0
    engine::Color bottom{0, 0, 0, 0}, top{0, 0, 0, 0};  // the colour at v0 and at v1
    bool empty() const { return !(u1 > u0 && v1 > v0); }
};

// The plain middle of RGBA pixels (rows bottom-up), or an empty one when it would cover less
// than a quarter of the picture (splitting off a smaller one costs more than it saves).
PlainMiddle findPlainMiddle(const unsigned char* rgba, int width, int height);

}  // namespace device
