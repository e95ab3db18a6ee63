#include "device/PlainMiddle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace device {

namespace {

struct Pixels {
    const unsigned char* rgba;
    int width, height;
    const unsigned char* at(int x, int y) const { return rgba + (static_cast<std::size_t>(y) * width + x) * 4; }
};

bool same(const unsigned char* a, const unsigned char* b) { return std::memcmp(a, b, 4) == 0; }

// How many texels on each side of the centre column have the row's centre colour.
int halfRun(const Pixels& p, int y) {
    const int cx = p.width / 2;
    const unsigned char* centre = p.at(cx, y);
    int k = 0;
    while (cx - k - 1 >= 0 && cx + k + 1 < p.width && same(p.at(cx - k - 1, y), centre) &&
           same(p.at(cx + k + 1, y), centre))
        ++k;
    return k;
}

// Whether the centre colours of rows a to b lie, channel by channel, within one step of the
// line through the first and the last.
bool evenlyGraded(const Pixels& p, int a, int b) {
    const int cx = p.width / 2;
    const unsigned char *first = p.at(cx, a), *last = p.at(cx, b);
    for (int y = a + 1; y < b; ++y) {
        const float t = static_cast<float>(y - a) / static_cast<float>(b - a);
        for (int c = 0; c < 4; ++c)
            if (std::fabs(static_cast<float>(p.at(cx, y)[c]) - (first[c] + (last[c] - first[c]) * t)) > 1) return false;
    }
    return true;
}

engine::Color colour(const unsigned char* first, const unsigned char* last, float t) {
    auto channel = [&](int c) { return (first[c] + (last[c] - first[c]) * t) / 255.0f; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

}  // namespace

PlainMiddle findPlainMiddle(const unsigned char* rgba, int width, int height) {
    if (width < 3 || height < 3) return {};
    const Pixels p{rgba, width, height};
    const int cy = height / 2;
    // Rows cy - k to cy + k, as wide as the narrowest of their runs: the largest such
    // rectangle whose rows are evenly graded.
    int bestRows = -1, bestHalf = 0, half = width;
    long bestArea = 0;
    for (int k = 0; cy - k >= 0 && cy + k < height && evenlyGraded(p, cy - k, cy + k); ++k) {
        half = std::min({half, halfRun(p, cy - k), halfRun(p, cy + k)});
        if (half == 0) break;
        const long area = static_cast<long>(2 * k + 1) * (2 * half + 1);
        if (area > bestArea) {
            bestArea = area;
            bestRows = k;
            bestHalf = half;
        }
    }
    if (bestRows < 1) return {};
    // A bilinear sample reads the texels within one texel of it: keep that far inside the
    // rectangle's texels.
    const int cx = width / 2, a = cy - bestRows, b = cy + bestRows;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    PlainMiddle middle;
    middle.u0 = static_cast<float>(cx - bestHalf + 1) / w;
    middle.u1 = static_cast<float>(cx + bestHalf) / w;
    middle.v0 = static_cast<float>(a + 1) / h;
    middle.v1 = static_cast<float>(b) / h;
    if ((middle.u1 - middle.u0) * (middle.v1 - middle.v0) < 0.25f) return {};
    // The rows' colours are taken at their texel centres, a + 0.5 to b + 0.5.
    const float span = static_cast<float>(b - a);
    middle.bottom = colour(p.at(cx, a), p.at(cx, b), 0.5f / span);
    middle.top = colour(p.at(cx, a), p.at(cx, b), (span - 0.5f) / span);
    return middle;
}

}  // namespace device
