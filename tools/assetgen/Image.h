#pragma once
// Image: an RGBA picture with the few drawing operations the textures need. Shapes are
// drawn with soft edges (coverage from the distance to the edge), so icons stay smooth.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgba mix(Rgba a, Rgba b, double t);
Rgba hsv(double hue, double saturation, double value);  // hue in turns

class Image {
public:
    Image(int width, int height, Rgba fill = {0, 0, 0, 0});
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Paints c over the pixel with the given coverage (0..1) times c's alpha.
    void blend(int x, int y, Rgba c, double coverage);
    // Fills every pixel from a function of its centre, in 0..1 units (y down).
    void shade(const std::function<Rgba(double u, double v)>& f);
    // Paints c wherever sdf (signed distance in pixels, negative inside) says.
    void paint(const std::function<double(double x, double y)>& sdf, Rgba c);
    // The pixels as 8-bit RGBA, rows top-down: the bytes the PNG holds.
    std::vector<unsigned char> rgba8() const;
    // Writes a PNG; false when the file cannot be written.
    bool save(const std::string& path) const;

private:
    int width_, height_;
    std::vector<double> pixels_;
};

// Signed distances (pixels) of simple shapes, negative inside.
double circle(double x, double y, double cx, double cy, double r);
double roundedBox(double x, double y, double cx, double cy, double hw, double hh, double radius);
double segment(double x, double y, double ax, double ay, double bx, double by, double halfWidth);
double triangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy);

// Smooth noise in 0..1, periodic in x with the given period (whole lattice cells).
double noise(double x, double y, int period, std::uint32_t seed);
// Distance to the nearest cell edge of a cellular pattern, periodic in x.
double cellEdge(double x, double y, int period, std::uint32_t seed);

}  // namespace assetgen
