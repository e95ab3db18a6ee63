#include "device/FlatMiddle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace device {

FlatMiddle findFlatMiddle(const unsigned char* rgba, int width, int height) {
    if (width < 1 || height < 1) return {};
    const auto texel = [&](int x, int y) { return rgba + (static_cast<std::size_t>(y) * width + x) * 4; };
    const unsigned char* centre = texel(width / 2, height / 2);
    // Distances from the centre as fractions of the sides: the texel of another colour
    // nearest the centre in that measure bounds the flat rectangle.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float reach = 0.5f;
    for (int y = 0; y < height; ++y) {
        const float dy = std::fabs(static_cast<float>(y) + 0.5f - h / 2) / h;
        if (dy >= reach) continue;
        for (int x = 0; x < width; ++x)
            if (std::memcmp(texel(x, y), centre, 4) != 0)
                reach = std::min(reach, std::max(dy, std::fabs(static_cast<float>(x) + 0.5f - w / 2) / w));
    }
    if (reach < 0.25f) return {};
    // A bilinear sample reads the texels within one texel of it: keep that far inside.
    FlatMiddle flat;
    flat.u0 = 0.5f - reach + 1 / w;
    flat.u1 = 0.5f + reach - 1 / w;
    flat.v0 = 0.5f - reach + 1 / h;
    flat.v1 = 0.5f + reach - 1 / h;
    flat.color = {centre[0] / 255.0f, centre[1] / 255.0f, centre[2] / 255.0f, centre[3] / 255.0f};
    return flat;
}

}  // namespace device
