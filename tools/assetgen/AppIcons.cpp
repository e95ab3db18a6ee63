#include <cmath>

#include "Textures.h"

namespace assetgen {

namespace {

// The shaft seen from the front: dark walls narrowing to the floors, a ball falling down
// its middle. `inset` is the part of the side left as background (a maskable icon keeps
// its picture inside the middle four fifths).
Image appIcon(int side, double inset, bool rounded) {
    Image img(side, side);
    const double s = side, c = s / 2, half = s / 2 - inset * s;
    const Rgba night{0.063, 0.075, 0.11, 1};
    const auto card = [&](double x, double y) {
        return rounded ? roundedBox(x, y, c, c, s / 2, s / 2, s * 0.18) : roundedBox(x, y, c, c, s / 2, s / 2, 0);
    };
    img.paint(card, night);
    const double top = c - half, bottom = c + half;
    img.paint([&](double x, double y) {  // the shaft's two walls, lit from inside
        const double t = (y - top) / (bottom - top);
        const double w = half * (0.78 - 0.3 * t);
        return std::max(std::fabs(std::fabs(x - c) - w) - s * 0.018, std::fabs(y - c) - half * 0.86);
    }, {0.13, 0.62, 0.68, 1});
    const double floorY = c + half * 0.74;
    const Rgba floors[] = {{1, 1, 1, 1}, {0.55, 0.57, 0.6, 1}, {0.15, 0.16, 0.18, 1}};
    for (int i = 0; i < 3; ++i) {
        const double fx = c + (i - 1) * half * 0.3;
        img.paint([&](double x, double y) { return roundedBox(x, y, fx, floorY, half * 0.14, s * 0.022, s * 0.01); },
                  floors[i]);
    }
    const double ballY = c - half * 0.12, r = half * 0.27;
    img.paint([&](double x, double y) { return circle(x, y, c, ballY - r * 1.25, r * 0.35); }, {1, 0.55, 0.15, 0.25});
    img.paint([&](double x, double y) { return circle(x, y, c, ballY, r); }, {1, 0.55, 0.15, 1});
    img.paint([&](double x, double y) { return circle(x, y, c - r * 0.35, ballY - r * 0.35, r * 0.3); }, {1, 0.85, 0.6, 0.8});
    return img;
}

}  // namespace

std::vector<Texture> appIcons() {
    return {{"icon-192", appIcon(192, 0.08, true)},
            {"icon-512", appIcon(512, 0.08, true)},
            {"icon-512-maskable", appIcon(512, 0.14, false)}};
}

}  // namespace assetgen
