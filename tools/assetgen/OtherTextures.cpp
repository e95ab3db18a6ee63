/*
 * Draws the interface pictures, floors, shaft wall and hazard from shapes and per-pixel formulas.
 * The makers table ties each texture name to a function that takes nothing and returns a finished
 * picture, so any one can be made alone; otherTextures runs the whole table and otherTexture only
 * the entry asked for. Within a function, later paint calls cover earlier ones, so their order
 * matters. Shape coordinates are pixels from the top left with y down, so changing a picture's
 * size means changing its shapes too.
 */
#include <algorithm>
#include <cmath>

#include "Textures.h"

namespace assetgen {

namespace {

const Rgba white{1, 1, 1, 1};
const Rgba ink{0.1, 0.12, 0.18, 1};
const Rgba teal{0.13, 0.62, 0.68, 1};

// A round badge: the disc every icon sits on.
Image badge(Rgba colour) {
    Image img(128, 128);
    // The shadow is larger and two pixels lower than the disc, so it shows 2 pixels above, 4 at
    // the sides and 6 below.
    img.paint([](double x, double y) { return circle(x, y, 64, 64, 60); }, {0, 0, 0, 0.35});
    img.paint([](double x, double y) { return circle(x, y, 64, 62, 56); }, colour);
    return img;
}

// Large, with a thin border, so it stays neat when stretched over a whole card.
Image panel() {
    Image img(512, 512);
    img.paint([](double x, double y) { return roundedBox(x, y, 256, 256, 252, 252, 52); }, {0.55, 0.65, 0.85, 0.95});
    // Leaves a border of 252 - 246 = 6 pixels. Painted over the border colour, the middle ends up
    // at an alpha of 0.94 + 0.95 * 0.06 = 0.997.
    img.paint([](double x, double y) { return roundedBox(x, y, 256, 256, 246, 246, 47); }, {0.09, 0.11, 0.2, 0.94});
    return img;
}

Image button() {
    Image img(256, 96);
    img.paint([](double x, double y) { return roundedBox(x, y, 128, 50, 124, 44, 30); }, {0, 0, 0, 0.3});
    // paint takes a single colour, so the vertical gradient is blended pixel by pixel with the
    // same 0.5 - distance coverage.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 256; ++x) {
            const double d = roundedBox(x + 0.5, y + 0.5, 128, 46, 122, 42, 28);
            img.blend(x, y, mix({0.3, 0.8, 0.85, 1}, teal, y / 96.0), 0.5 - d);
        }
    // The absolute distance turns the filled box into an outline, 1.5 pixels to each side of its
    // edge. Other rings here are made the same way.
    img.paint([](double x, double y) { return std::fabs(roundedBox(x, y, 128, 46, 118, 38, 25)) - 1.5; }, {1, 1, 1, 0.35});
    return img;
}

Image lock() {
    Image img(128, 128);
    img.paint([](double x, double y) {  // the shackle: half a ring
        const double ring = std::fabs(circle(x, y, 64, 52, 24)) - 7;
        return y > 56 ? std::max(ring, std::fabs(x - 64) - 24 - 7) : ring;
    }, {0.75, 0.78, 0.82, 1});
    // Has to follow the shackle: the body spans y = 54 to 114 and hides the ring's lower part,
    // which reaches y = 83.
    img.paint([](double x, double y) { return roundedBox(x, y, 64, 84, 40, 30, 8); }, {0.95, 0.72, 0.15, 1});
    // The smaller of two distances joins the shapes, so the round hole and the slot are painted as
    // one.
    img.paint([](double x, double y) { return std::min(circle(x, y, 64, 78, 8), roundedBox(x, y, 64, 92, 3.5, 10, 2)); }, ink);
    return img;
}

Image coin() {
    Image img(128, 128);
    img.paint([](double x, double y) { return circle(x, y, 64, 64, 60); }, {0.7, 0.48, 0.05, 1});
    img.paint([](double x, double y) { return circle(x, y, 64, 62, 54); }, {1.0, 0.8, 0.2, 1});
    img.paint([](double x, double y) { return std::fabs(circle(x, y, 64, 62, 40)) - 3; }, {0.8, 0.58, 0.1, 1});
    img.paint([](double x, double y) { return roundedBox(x, y, 64, 62, 7, 24, 3); }, {0.8, 0.58, 0.1, 1});
    return img;
}

Image arrow(bool right) {
    Image img = badge(teal);
    // Mirrors the arrow about x = 64: the tip is at 90 for right and 38 for left. This reverses
    // the corner order, which triangle accepts.
    const double s = right ? 1 : -1;
    // Taking 2 off the distance grows the triangle by two pixels and rounds its corners.
    img.paint([s](double x, double y) { return triangle(x, y, 64 + s * 26, 62, 64 - s * 16, 34, 64 - s * 16, 90) - 2; }, white);
    return img;
}

Image check() {
    Image img = badge({0.2, 0.7, 0.3, 1});
    img.paint([](double x, double y) {
        // The strokes share the point (56, 84), where their round caps close the joint.
        return std::min(segment(x, y, 36, 64, 56, 84, 7), segment(x, y, 56, 84, 92, 42, 7));
    }, white);
    return img;
}

Image pause() {
    Image img = badge({0.15, 0.18, 0.28, 0.9});
    img.paint([](double x, double y) { return std::min(roundedBox(x, y, 50, 62, 8, 26, 3), roundedBox(x, y, 78, 62, 8, 26, 3)); }, white);
    return img;
}

Image jump() {
    Image img = badge({0.95, 0.55, 0.12, 1});
    img.paint([](double x, double y) {
        // The stem starts at y = 56 and the head ends at 60, an overlap that leaves no gap between
        // them.
        return std::min(triangle(x, y, 64, 26, 36, 60, 92, 60), roundedBox(x, y, 64, 76, 10, 20, 3));
    }, white);
    return img;
}

Image joystickBase() {
    Image img(256, 256);
    img.paint([](double x, double y) { return circle(x, y, 128, 128, 124); }, {0.1, 0.12, 0.2, 0.35});
    img.paint([](double x, double y) { return std::fabs(circle(x, y, 128, 128, 118)) - 4; }, {1, 1, 1, 0.5});
    for (int k = 0; k < 4; ++k) {  // four small marks for the directions
        // Quarter turns put the marks at (224, 128), (128, 224), (32, 128) and (128, 32).
        const double a = k * 3.14159265358979 / 2, cx = 128 + std::cos(a) * 96, cy = 128 + std::sin(a) * 96;
        img.paint([=](double x, double y) { return circle(x, y, cx, cy, 7); }, {1, 1, 1, 0.5});
    }
    return img;
}

Image joystickKnob() {
    Image img(128, 128);
    // Circle and shadow both start at y = 8, but the shadow ends at 124 and the knob at 116, so it
    // shows below and not above.
    img.paint([](double x, double y) { return circle(x, y, 64, 66, 58); }, {0, 0, 0, 0.3});
    img.paint([](double x, double y) { return circle(x, y, 64, 62, 54); }, {0.92, 0.94, 1, 0.95});
    img.paint([](double x, double y) { return std::fabs(circle(x, y, 64, 62, 40)) - 2; }, {0.6, 0.65, 0.75, 1});
    return img;
}

// The floors differ by brightness and by pattern, so they can be told apart without colour:
// White has stripes, Grey dots, Black checks.
Image floorWhite() {
    Image img(128, 128);
    // Crossing the picture either way passes 8 whole stripe pairs, so copies laid side by side
    // join without a break. A fractional factor would show a seam.
    img.shade([](double u, double v) { return std::fmod((u + v) * 8, 1.0) < 0.5 ? Rgba{0.97, 0.97, 0.97, 1} : Rgba{0.82, 0.82, 0.85, 1}; });
    return img;
}

Image floorGrey() {
    Image img(128, 128, {0.5, 0.5, 0.52, 1});
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            // Starting half a step in, at 8, keeps the 16-pixel spacing across the joint between
            // two copies.
            const double cx = 8 + 16 * i, cy = 8 + 16 * j;
            img.paint([=](double x, double y) { return circle(x, y, cx, cy, 4.5); }, {0.78, 0.78, 0.8, 1});
        }
    return img;
}

Image floorBlack() {
    Image img(128, 128);
    img.shade([](double u, double v) {
        // Adding the column and row numbers alternates the squares; the even count of 8 keeps them
        // alternating from one copy to the next.
        return (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 ? Rgba{0.08, 0.08, 0.09, 1} : Rgba{0.24, 0.24, 0.26, 1};
    });
    return img;
}

Image shaftWall() {
    Image img(128, 128);
    img.shade([](double u, double v) {
        const double n = noise(u * 16, v * 16, 16, 71);
        // Four rows of blocks, each block half the picture wide, with odd rows shifted by half a
        // block. Both limits come to 0.01 * 128 = 1.28 pixels, so with sampling at pixel centres
        // each seam is one pixel thick.
        const bool seam = std::fmod(v * 4, 1.0) < 0.04 || std::fmod(u * 2 + (static_cast<int>(v * 4) % 2) * 0.5, 1.0) < 0.02;
        // Seams have a fixed shade, while the block faces vary with the noise from 0.8 to 1.
        const double k = seam ? 0.45 : 0.8 + 0.2 * n;
        return Rgba{k, k, k, 1};
    });
    return img;
}

Image hazard() {
    Image img(128, 128);
    img.shade([](double u, double v) { return std::fmod((u + v) * 4, 1.0) < 0.5 ? Rgba{0.85, 0.1, 0.1, 1} : Rgba{1, 0.85, 0.1, 1}; });
    return img;
}

// Every one by name, in the order the tool writes them.
struct Maker {
    const char* name;
    // A plain function pointer, so a lambda in the table cannot capture anything; the arrows fix
    // their direction inside the body.
    Image (*make)();
};

// Keep the names unique: otherTexture stops at the first match, so a second entry with the same
// name could not be reached through it.
const Maker makers[] = {
    {"ui/panel", panel},
    {"ui/button", button},
    {"ui/lock", lock},
    {"ui/coin", coin},
    {"ui/arrow_left", [] { return arrow(false); }},
    {"ui/arrow_right", [] { return arrow(true); }},
    {"ui/check", check},
    {"ui/joystick_base", joystickBase},
    {"ui/joystick_knob", joystickKnob},
    {"ui/pause", pause},
    {"ui/jump", jump},
    {"floors/white", floorWhite},
    {"floors/grey", floorGrey},
    {"floors/black", floorBlack},
    {"walls/shaft", shaftWall},
    {"obstacles/hazard", hazard},
};

}  // namespace

std::vector<Texture> otherTextures() {
    std::vector<Texture> out;
    for (const Maker& m : makers) out.push_back({m.name, m.make()});
    return out;
}

// Runs only the matching maker, and an unknown name gives nullopt without drawing anything.
std::optional<Image> otherTexture(const std::string& name) {
    for (const Maker& m : makers)
        if (name == m.name) return m.make();
    return std::nullopt;
}

}  // namespace assetgen
