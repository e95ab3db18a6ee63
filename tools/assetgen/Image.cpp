/*
 * Stores pictures as straight-alpha doubles, four per pixel in rows from the top, and supplies the
 * maths for drawing on them. Pixel writes end in set, which clamps, so the conversion to bytes can
 * rely on values in 0..1. paint turns a signed distance into coverage and hands it to blend, while
 * shade writes colours directly. The noise functions hash lattice coordinates with a seed and keep
 * no state, so the same arguments give the same picture on each run.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <stb/stb_image_write.h>

namespace assetgen {

namespace {

double clamp01(double v) { return std::max(0.0, std::min(1.0, v)); }

std::uint32_t hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates are fine here. Changing a
    // constant changes the textures built on noise or cellEdge.
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^ static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Uses the low 24 bits, so the result can be 0 but stays below 1.
double unit(std::uint32_t h) { return (h & 0xFFFFFF) / double(0x1000000); }

// The % operator keeps the sign of i, hence the second step: with period 16, -1 becomes 15 and 16
// becomes 0.
int wrap(int i, int period) { return ((i % period) + period) % period; }

}  // namespace

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba hsv(double hue, double s, double v) {
    // Whole turns drop out, so a hue of -0.25 acts as 0.75. A tiny negative hue can round to a
    // full 6 here, which the % 6 below sends back to sector 0.
    const double h = (hue - std::floor(hue)) * 6;
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 4) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) set(x, y, fill);
}

// Does no range check: x and y must lie inside the picture, as for set.
Rgba Image::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Image::set(int x, int y, Rgba c) {
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    pixels_[i] = clamp01(c.r);
    pixels_[i + 1] = clamp01(c.g);
    pixels_[i + 2] = clamp01(c.b);
    pixels_[i + 3] = clamp01(c.a);
}

void Image::blend(int x, int y, Rgba c, double coverage) {
    const double a = clamp01(coverage) * c.a;
    if (a <= 0) return;
    const Rgba d = at(x, y);
    const double outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    // Weights both colours by their alpha, then divides by the new alpha to return to straight
    // colour. Over a clear pixel this gives c's own colour, so soft edges pick up no dark fringe.
    auto channel = [&](double s, double t) { return (s * a + t * d.a * (1 - a)) / outA; };
    set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), outA});
}

void Image::shade(const std::function<Rgba(double, double)>& f) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) set(x, y, f((x + 0.5) / width_, (y + 0.5) / height_));
}

void Image::paint(const std::function<double(double, double)>& sdf, Rgba c) {
    // Coverage is 0.5 on the edge, full from half a pixel inside and none from half a pixel
    // outside; blend does the clamping.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) blend(x, y, c, 0.5 - sdf(x + 0.5, y + 0.5));
}

std::vector<unsigned char> Image::rgba8() const {
    std::vector<unsigned char> bytes(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) bytes[i] = static_cast<unsigned char>(std::lround(pixels_[i] * 255));
    return bytes;
}

bool Image::save(const std::string& path) const {
    const std::vector<unsigned char> bytes = rgba8();
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

double circle(double x, double y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) - r; }

double roundedBox(double x, double y, double cx, double cy, double hw, double hh, double radius) {
    // Measures to a box shrunk by the radius, then takes the radius off. With hw = hh = 10 and
    // radius 2, a point 12 right of the centre has qx = 4 and qy = -8, giving 4 - 2 = 2.
    const double qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double segment(double x, double y, double ax, double ay, double bx, double by, double halfWidth) {
    const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // The position of the nearest point along the line; clamping it to the ends gives the stroke
    // round caps.
    const double t = clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

double triangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy) {
    // Distance to the edges, negative inside (for a counter-clockwise or clockwise triangle).
    auto edge = [&](double x0, double y0, double x1, double y1) { return segment(x, y, x0, y0, x1, y1, 0); };
    const double d = std::min({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
    auto side = [&](double x0, double y0, double x1, double y1) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
    const double s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy), s2 = side(cx, cy, ax, ay);
    // Inside, the point is on the same side of all three edges; accepting either sign makes the
    // corner order irrelevant.
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
}

double noise(double x, double y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // Easing flattens the slope at the lattice lines, which would otherwise show as creases.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // Only x wraps: with period 16, x = 15.5 blends columns 15 and 0.
    auto v = [&](int i, int j) { return unit(hash(wrap(i, period), j, seed)); };
    const double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * sx;
    const double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

double cellEdge(double x, double y, int period, std::uint32_t seed) {
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    double first = 1e9, second = 1e9;
    // Each cell holds one point, and the nearest ones are sought in the cell itself and its eight
    // neighbours.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            // Only the hash sees the wrapped column; the position below keeps the unwrapped one,
            // so distances stay right across the seam.
            const std::uint32_t h = hash(wrap(cx + i, period), cy + j, seed);
            const double px = cx + i + unit(h), py = cy + j + unit(h >> 8 ^ h * 31u);
            const double d = std::hypot(x - px, y - py);
            // The old nearest must move to second before it is overwritten.
            if (d < first) { second = first; first = d; }
            else if (d < second) second = d;
        }
    // Zero on a border, where the two nearest points are equally far, and growing towards the
    // inside of a cell.
    return second - first;
}

}  // namespace assetgen
