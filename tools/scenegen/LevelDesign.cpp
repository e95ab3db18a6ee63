/*
 * Turns one row of the level table into a route, one piece per pattern letter, and the fragments.
 * designLevel fixes the layer heights, draws the route through them and only then places the
 * pieces, since each is fitted around the finished route. Fragments come last and are read off the
 * route with Route::at. checkDesign then measures the result with distanceTo and throws at the
 * first broken rule.
 */
#include "LevelDesign.h"
#include "Placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace scenegen {

namespace {

using placement::Random;
using placement::layerBottom;
using placement::layerTopGap;

double clamp(double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); }

std::vector<double> layerHeights(const LevelRow& row) {
    const int layers = static_cast<int>(std::string(row.pattern).size());
    const double top = row.startHeight - layerTopGap;
    std::vector<double> ys;
    // Even spacing with both ends included: a top of 40, a layerBottom of 0 and 5 layers would
    // give 40, 30, 20, 10, 0. Dividing by layers - 1 needs a pattern of at least two letters.
    for (int j = 0; j < layers; ++j) ys.push_back(round3(top - j * (top - layerBottom) / (layers - 1)));
    return ys;
}

// From the start above the middle, one point per layer, down to the middle of the White pad.
Route drawRoute(const LevelRow& row, Random& random, const std::vector<double>& heights) {
    Route route;
    route.points.push_back({0, static_cast<double>(row.startHeight), 0});
    for (double y : heights) {
        const V3& prev = route.points.back();
        // The 0.95 leaves room for rounding under the limit checkDesign tests: a fall of 10 allows
        // 1.52 sideways here and 1.6 there.
        const double step = routeSlope * (prev.y - y) * 0.95;
        const double home = routeSlope * (y - landingHeight) * 0.95;  // still able to reach the pad
        auto axis = [&](double from) {
            const double target = random.uniform(-routeExtent, routeExtent);
            const double limit = std::min(routeExtent, home);
            // home shrinks by step from one layer to the next, so pulling the point in to the
            // limit takes no more than step and the outer clamp does not undo the inner one.
            return round3(clamp(clamp(target, from - step, from + step), -limit, limit));
        };
        // Two statements fix the order of the draws, x before z; swapping them would change the
        // layouts.
        const double x = axis(prev.x);
        const double z = axis(prev.z);
        route.points.push_back({x, y, z});
    }
    route.points.push_back({0, landingHeight, 0});
    return route;
}

}  // namespace

// Gives 0 inside the envelope. For a box reaching up to x = 1 and y = 0, a point at x = 4, y = 4
// and level with it in z is 3 across and 4 up, so 5 away.
double distanceTo(const Envelope& e, V3 p) {
    const double dy = std::max({0.0, e.lo.y - p.y, p.y - e.hi.y});
    double dxz;
    if (e.cylinder) {
        dxz = std::max(0.0, std::hypot(p.x - e.cx, p.z - e.cz) - e.r);
    } else {
        const double dx = std::max({0.0, e.lo.x - p.x, p.x - e.hi.x});
        const double dz = std::max({0.0, e.lo.z - p.z, p.z - e.hi.z});
        dxz = std::hypot(dx, dz);
    }
    return std::hypot(dxz, dy);
}

V3 Route::at(double y) const {
    if (y >= points.front().y) return points.front();
    if (y <= points.back().y) return points.back();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const V3& a = points[i - 1];
        const V3& b = points[i];
        if (y >= b.y) {
            // Heights strictly fall along the route, so the divisor is above zero. Between heights
            // 10 and 5, y = 8 gives t = 0.4.
            const double t = (a.y - y) / (a.y - b.y);
            return {a.x + (b.x - a.x) * t, y, a.z + (b.z - a.z) * t};
        }
    }
    return points.back();
}

LevelDesign designLevel(const LevelRow& row) {
    // The seed depends only on the level number, so designing a level again gives the same result.
    // Feedback.cpp needs this when it designs earlier levels itself.
    Random random(0xD50F7A11ull * static_cast<std::uint64_t>(row.number) + 17);
    LevelDesign design;
    design.level = row.number;
    const auto heights = layerHeights(row);
    design.route = drawRoute(row, random, heights);
    std::vector<std::size_t> obstacleLayers;
    for (std::size_t j = 0; j < heights.size(); ++j) {
        const char letter = row.pattern[j];
        design.pieces.push_back(placement::place(placement::Context{row, random, heights[j], design.route}, letter));
        if (letter != 'D') obstacleLayers.push_back(j);
    }
    // Fragments spread over the obstacles, each where the route passes the obstacle.
    const std::size_t n = obstacleLayers.size();
    for (int f = 0; f < row.fragments; ++f) {
        // Takes the middle of equal shares: 6 obstacle layers and 3 fragments give indices 1, 3
        // and 5.
        const std::size_t j = obstacleLayers[static_cast<std::size_t>((f + 0.5) * n / row.fragments)];
        design.fragments.push_back(design.route.at(heights[j]));
    }
    return design;
}

void checkDesign(const LevelRow& row, const LevelDesign& design) {
    const std::string where = "level " + std::to_string(row.number) + ": ";
    const auto& pts = design.route.points;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const double fall = pts[i - 1].y - pts[i].y;
        if (fall <= 0) throw std::logic_error(where + "the route does not fall");
        if (std::fabs(pts[i].x - pts[i - 1].x) > routeSlope * fall + 1e-6 ||
            std::fabs(pts[i].z - pts[i - 1].z) > routeSlope * fall + 1e-6)
            throw std::logic_error(where + "the route turns faster than the keys can steer");
        if (std::fabs(pts[i].x) > routeExtent + 1e-9 || std::fabs(pts[i].z) > routeExtent + 1e-9)
            throw std::logic_error(where + "the route comes too close to a wall");
    }
    if (pts.back().x != 0 || pts.back().z != 0) throw std::logic_error(where + "the route misses the White pad");
    for (std::size_t k = 0; k < design.pieces.size(); ++k) {
        const Envelope& e = design.pieces[k].envelope;
        // Samples from 0.9 below the envelope to 0.9 above it; further out the height difference
        // alone exceeds the clearance.
        for (double y = e.lo.y - routeClearance - 0.05; y <= e.hi.y + routeClearance + 0.05; y += 0.02)
            if (distanceTo(e, design.route.at(y)) < routeClearance - 1e-6)
                throw std::logic_error(where + "piece " + std::to_string(k) + " ('" + design.pieces[k].letter +
                                       "') can reach the route at height " + std::to_string(y));
    }
    for (const Piece& p : design.pieces) {
        if (p.behaviour != "invisibleObstacle") continue;
        const double time = p.fields["invisibleTime"].get<double>();
        const double alternate = p.fields["alternateTime"].get<double>();
        const bool repeat = p.fields["invisibleOnOff"].get<bool>();
        // alternateTime is negative for a repeating blink. A time of 0.5 with -0.25 gives 0.5,
        // 0.25 and 0.75, so 0.25 is held against 1/6.
        const double shortest = repeat ? std::min({time, -alternate, 2 * time + alternate}) : time;
        if (shortest < 1.0 / 6) throw std::logic_error(where + "a blinking obstacle holds a state under 1/6 s");
    }
}

}  // namespace scenegen
