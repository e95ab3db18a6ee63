/*
 * Box-filters 8-bit images down one mip level at a time and counts the levels. Both functions
 * halve sizes rounding down, never below 1, so repeating halve() mipLevels() - 1 times ends at
 * 1x1.
 */
#include "device/layout/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace device {

std::vector<unsigned char> halve(const std::vector<unsigned char>& in, int width, int height, int channels) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * channels);
    const auto at = [&](int px, int py, int c) { return in[(static_cast<std::size_t>(py) * width + px) * channels + c]; };
    for (int y = 0; y < h; ++y) {
        // The clamp matters only when a side is 1: both samples are then the same pixel. An odd
        // side loses its last row or column: width 5 gives 2 pixels, from columns 0 to 3.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < channels; ++c)
                out[(static_cast<std::size_t>(y) * w + x) * channels + c] =
                    static_cast<unsigned char>((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
        }
    }
    return out;
}

// The full-size image counts as a level: 1024x1024 has 11, and 4x1 has 3.
int mipLevels(int width, int height) {
    int levels = 1;
    for (int w = width, h = height; w > 1 || h > 1; ++levels) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return levels;
}

}  // namespace device
