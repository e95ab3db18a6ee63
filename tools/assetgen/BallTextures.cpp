/*
 * Paints the ball skins from formulas, with no source pictures. Each entry of the skin table is a
 * colour function over the sphere; skinOf samples it into a flat map, and picture wraps that map
 * round a lit ball to make the sprite. ballTextures returns both images for the whole table, while
 * ballTexture rebuilds a single one from its name. Both take the number in a name from the entry's
 * position, so inserting or reordering entries renames the textures after them.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Textures.h"

namespace assetgen {

namespace {

constexpr double pi = 3.14159265358979323846;

// One skin: its colour as a function of longitude u and latitude v (both 0..1).
struct Skin {
    // A label for the reader of the table; texture names are built from the index instead.
    const char* name;
    std::function<Rgba(double u, double v)> colour;
};

Rgba rgb(int hex) { return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, 1}; }

// Gives 1 within width / 2 of a whole number, else 0. Classic's band(v - 0.5, 0.18) is therefore
// one belt from v = 0.41 to 0.59.
double band(double t, double width) { return std::fabs(t - std::floor(t + 0.5)) < width / 2 ? 1.0 : 0.0; }
double smooth(double edge0, double edge1, double x) {
    // The two edges must differ, since their difference is the divisor. Halfway between them t is
    // 0.5 and so is the result.
    const double t = std::max(0.0, std::min(1.0, (x - edge0) / (edge1 - edge0)));
    return t * t * (3 - 2 * t);
}

// Dots on a grid of the sphere's surface, n across the equator.
double dots(double u, double v, int n, double radius) {
    // Latitude spans half the angle that longitude does, so half as many rows keep the cells
    // square at the equator.
    const double x = u * n, y = v * n / 2;
    // Offsets run from -0.5 to 0.5 cells, so a radius above 0.5 would be cut off at the cell
    // borders.
    const double dx = x - std::floor(x) - 0.5, dy = y - std::floor(y) - 0.5;
    return std::hypot(dx, dy) < radius ? 1.0 : 0.0;
}

// The index of each skin is its sprite number: 0-5 free, 6-23 the shop's, 24 and 25 VIP.
std::vector<Skin> skins() {
    // Calls to noise and cellEdge pass the factor on u as the period, as in noise(u * 16, v * 8,
    // 16, 5), so these patterns meet where u = 1 joins u = 0; change both numbers together. Where
    // two bands are added, the sum can be 2 at a crossing, and the > 0 test brings it back to 1
    // because mix does not clamp its weight.
    return {
        {"Classic", [](double, double v) { return mix(rgb(0xF4F4F4), rgb(0xD62828), band(v - 0.5, 0.18)); }},
        {"Ocean", [](double u, double v) { return mix(rgb(0x1D4E89), rgb(0x4FB3E8), band(v * 6 + 0.15 * std::sin(u * 2 * pi * 4), 0.4)); }},
        {"Leaf", [](double u, double v) { return mix(rgb(0x2E7D32), rgb(0x9CCC65), band((u * 8 + v * 4), 0.15) + band(u * 8 - v * 4, 0.15) > 0 ? 1 : 0); }},
        {"Sunset", [](double, double v) { return mix(mix(rgb(0xFFB347), rgb(0xFF5E62), smooth(0.2, 0.6, v)), rgb(0x7B2CBF), smooth(0.6, 1.0, v)); }},
        {"Berry", [](double u, double v) { return mix(rgb(0x6A1B9A), rgb(0xF8BBD0), dots(u, v, 12, 0.22)); }},
        {"Stone", [](double u, double v) { const double n = noise(u * 16, v * 8, 16, 5) * 0.6 + noise(u * 48, v * 24, 48, 6) * 0.4; return mix(rgb(0x5F6368), rgb(0xBDC1C6), n); }},
        {"Mint", [](double u, double) { return mix(rgb(0x7EDDB0), rgb(0xFFFFFF), band(u * 10, 0.3)); }},
        {"Coral", [](double u, double v) { return mix(rgb(0xFF7F6A), rgb(0xFFE5D9), dots(u, v, 8, 0.3)); }},
        {"Sky", [](double u, double v) { return mix(rgb(0x64B5F6), rgb(0xFFFFFF), smooth(0.55, 0.7, noise(u * 8, v * 4, 8, 9))); }},
        {"Lemon", [](double u, double v) { return mix(rgb(0xFFE135), rgb(0xFFF8B0), band(u * 8, 0.08) + band(v * 2, 0.06) > 0 ? 1 : 0); }},
        {"Plum", [](double, double v) { return mix(rgb(0x4A148C), rgb(0xCE93D8), band(v * 9, 0.35)); }},
        {"Sand", [](double u, double v) { return mix(rgb(0xE0C9A6), rgb(0x8D6E63), noise(u * 64, v * 32, 64, 11) > 0.72 ? 1 : 0.15 * noise(u * 8, v * 4, 8, 12)); }},
        {"Zebra", [](double u, double v) { return band(u * 8 + 0.08 * std::sin(v * 2 * pi * 3), 0.5) ? rgb(0x111111) : rgb(0xFAFAFA); }},
        {"Tiger", [](double u, double v) { return band(u * 7 + 0.12 * std::sin(v * 2 * pi * 2 + u * 9), 0.3) ? rgb(0x1B1B1B) : rgb(0xF57C00); }},
        {"Dots", [](double u, double v) { return dots(u, v, 10, 0.3) ? hsv(std::floor(u * 10) / 10 + std::floor(v * 5) / 7, 0.8, 0.95) : rgb(0xFFFFFF); }},
        {"Checker", [](double u, double v) { return (static_cast<int>(u * 8) + static_cast<int>(v * 4)) % 2 ? rgb(0x111111) : rgb(0xF0F0F0); }},
        {"Rings", [](double, double v) { return hsv(std::floor(v * 8) / 8, 0.75, 0.95); }},
        {"Spiral", [](double u, double v) { return band(u * 3 + v * 4, 0.5) ? rgb(0x00897B) : rgb(0xFFD54F); }},
        {"Galaxy", [](double u, double v) { const double stars = noise(u * 128, v * 64, 128, 21) > 0.86 ? 1 : 0; return mix(mix(rgb(0x0B0B3B), rgb(0x5E35B1), noise(u * 6, v * 3, 6, 22)), rgb(0xFFFFFF), stars); }},
        {"Lava", [](double u, double v) { const double e = cellEdge(u * 10, v * 5, 10, 31); return mix(rgb(0xFF6D00), rgb(0x3E0F0F), smooth(0.0, 0.12, e)); }},
        {"Ice", [](double u, double v) { const double e = cellEdge(u * 8, v * 4, 8, 41); return mix(rgb(0x4DD0E1), rgb(0xE0F7FA), smooth(0.0, 0.06, e)); }},
        {"Gold", [](double u, double v) { return mix(rgb(0x8D6E00), rgb(0xFFE57F), 0.5 + 0.5 * std::sin(v * pi * 6 + std::sin(u * 2 * pi) * 2)); }},
        {"Neon", [](double u, double v) { return band(u * 12, 0.08) + band(v * 6, 0.08) > 0 ? hsv(u, 1, 1) : rgb(0x0A0A12); }},
        {"Rainbow", [](double u, double v) { return hsv(v + 0.1 * std::sin(u * 2 * pi), 0.85, 1); }},
        {"Fire Ball", [](double u, double v) { const double n = noise(u * 12, v * 10, 12, 51) * 0.7 + noise(u * 36, v * 30, 36, 52) * 0.3; return mix(mix(rgb(0xB71C1C), rgb(0xFF9800), smooth(0.3, 0.6, n)), rgb(0xFFF176), smooth(0.65, 0.85, n)); }},
        {"Cracked Ball", [](double u, double v) { const double e = cellEdge(u * 9, v * 5, 9, 61); return mix(rgb(0x212121), mix(rgb(0x9E9E9E), rgb(0x757575), noise(u * 24, v * 12, 24, 62)), smooth(0.02, 0.07, e)); }},
    };
}

std::string number(int i) {
    char digits[12];
    // Two digits at least: 7 becomes "07", and a lookup for "balls/7" finds nothing.
    std::snprintf(digits, sizeof digits, "%02d", i);
    return digits;
}

// The ball seen from the front, lit from the upper left, on a clear background.
Image picture(const Image& skin) {
    constexpr int size = 128;
    Image out(size, size);
    // The radius is 58.88 pixels of the 64 available, which leaves a clear margin for the soft
    // edge.
    const double r = size * 0.46, c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double nx = (x + 0.5 - c) / r, ny = (y + 0.5 - c) / r;
            const double d2 = nx * nx + ny * ny;
            // Distance inside the rim in pixels plus a half: 0.5 on the rim itself, 0 from half a
            // pixel outside.
            const double coverage = std::max(0.0, std::min(1.0, (1 - std::sqrt(d2)) * r + 0.5));
            if (coverage <= 0) continue;
            // Rim pixels can have d2 slightly above 1; without the clamp the root would be NaN.
            const double nz = std::sqrt(std::max(0.0, 1 - d2));
            // The centre of the ball reads the middle of the map. As nz is never negative, u stays
            // within 0.25 to 0.75, so only half of the map shows.
            const double u = std::atan2(nx, nz) / (2 * pi) + 0.5, v = std::acos(std::max(-1.0, std::min(1.0, ny))) / pi;
            // A v of exactly 1 would give row 128, one past the end, so it is held at 127.
            const Rgba base = skin.at(std::min(skin.width() - 1, static_cast<int>(u * skin.width())),
                                      std::min(skin.height() - 1, static_cast<int>(v * skin.height())));
            const double light = std::max(0.0, -0.45 * nx - 0.55 * ny + 0.7 * nz);
            const double highlight = std::pow(light, 24) * 0.6;
            // Ranges from 0.35 in shadow to about 1.1 in full light; Image::set clamps what goes
            // over 1.
            const double k = 0.35 + 0.75 * light;
            out.blend(x, y, {base.r * k + highlight, base.g * k + highlight, base.b * k + highlight, 1}, coverage);
        }
    return out;
}

Image skinOf(const Skin& s) {
    // Twice as wide as high, so a pixel covers the same angle both ways at the equator: 360 / 256
    // = 180 / 128.
    Image skin(256, 128);
    skin.shade(s.colour);
    return skin;
}

}  // namespace

std::vector<Texture> ballTextures() {
    std::vector<Texture> out;
    const auto all = skins();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Image skin = skinOf(all[i]);
        // The sprite has to be drawn first, because the next line moves the skin away.
        out.push_back({"sprites/" + number(static_cast<int>(i)), picture(skin)});
        out.push_back({"balls/" + number(static_cast<int>(i)), std::move(skin)});
    }
    return out;
}

std::optional<Image> ballTexture(const std::string& name) {
    const bool sprite = name.starts_with("sprites/");
    if (!sprite && !name.starts_with("balls/")) return std::nullopt;
    const std::string digits = name.substr(name.find('/') + 1);
    const auto all = skins();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Names are compared as text and the skin is painted only after a match, so a lookup costs
        // one skin and not the whole table.
        if (digits != number(static_cast<int>(i))) continue;
        Image skin = skinOf(all[i]);
        return sprite ? picture(skin) : skin;
    }
    return std::nullopt;
}

}  // namespace assetgen
