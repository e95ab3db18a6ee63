/*
 * Geometry and search helpers for fitting obstacles around the route: envelopes to test, route
 * samples to test them against, and a search for the largest size that passes.
 */
#include "Placement.h"

#include <stdexcept>
#include <string>

namespace scenegen::placement {

Envelope box(V3 lo, V3 hi) {
    Envelope e;
    e.lo = lo;
    e.hi = hi;
    return e;
}

Envelope cylinder(double cx, double cz, double r, double ylo, double yhi) {
    Envelope e;
    e.cylinder = true;
    e.cx = cx;
    e.cz = cz;
    e.r = r;
    e.lo.y = ylo;
    e.hi.y = yhi;
    return e;
}

// The margin exceeds the distance clear() asks for, so route points left out are too far above or
// below to matter.
std::vector<V3> samplesNear(const Route& route, double ylo, double yhi) {
    std::vector<V3> out;
    const double from = ylo - routeClearance - 0.1, to = yhi + routeClearance + 0.1;
    for (double y = from; y <= to; y += 0.1) out.push_back(route.at(y));
    return out;
}

// Placement keeps a little more than the clearance, since it looks at the route more coarsely
// than the final check does.
bool clear(const Envelope& e, const std::vector<V3>& samples) {
    for (const V3& s : samples)
        if (distanceTo(e, s) < routeClearance + 0.03) return false;
    return true;
}

// Bisects, so fits must not turn true again above a size that fails. Returns -1 if even lo fails,
// otherwise a size that passed; 14 halvings narrow a range of 7.8 to about 0.0005.
double largest(double lo, double hi, const std::function<bool(double)>& fits) {
    if (!fits(lo)) return -1;
    if (fits(hi)) return hi;
    for (int i = 0; i < 14; ++i) {
        const double mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

// The small tolerance keeps the end point despite accumulated rounding.
std::vector<double> grid(double from, double to, double step) {
    std::vector<double> v;
    for (double x = from; x <= to + 1e-9; x += step) v.push_back(round3(x));
    return v;
}

void noRoom(const Context& c, char letter) {
    throw std::logic_error("level " + std::to_string(c.row.number) + ": no room for '" + std::string(1, letter) +
                           "' at height " + std::to_string(c.y));
}


}  // namespace scenegen::placement
