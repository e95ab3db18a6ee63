#pragma once
// What the placement of the pieces shares: the level's random numbers, the layer being
// filled and the tests of an envelope against the route.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "LevelDesign.h"

namespace scenegen::placement {

// A small fixed generator (splitmix64): the same level number always gives the same shaft.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool coin() { return (next() >> 63) != 0; }
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[next() % i]);
    }

private:
    std::uint64_t state_;
};

inline constexpr double wallInner = 5.0;
inline constexpr double layerTopGap = 18;   // fall before the first layer
inline constexpr double layerBottom = 14;   // height of the last layer
inline constexpr double countdown = 2.99;   // seconds from load to the first fall
inline constexpr double fallSpeed = 20;
inline constexpr double worstFrame = 0.1;   // longest frame the window allows: a mover's overshoot

Envelope box(V3 lo, V3 hi);
Envelope cylinder(double cx, double cz, double r, double ylo, double yhi);
// The route's points near one layer, for placing that layer's piece.
std::vector<V3> samplesNear(const Route& route, double ylo, double yhi);
// Whether the envelope keeps clear of every sample (with a little more than the clearance).
bool clear(const Envelope& e, const std::vector<V3>& samples);
// The largest s in [lo, hi] with fits(s), for fits that holds up to some point; -1 if none.
double largest(double lo, double hi, const std::function<bool(double)>& fits);
std::vector<double> grid(double from, double to, double step);

struct Context {
    const LevelRow& row;
    Random& random;
    double y;                     // the layer's height
    const Route& route;
    double arrival() const { return countdown + (row.startHeight - y) / fallSpeed; }
    double speed() const { return row.speed; }
    Tier tier() const { return tierOf(row.number); }
};

[[noreturn]] void noRoom(const Context& c, char letter);

// The piece of one layer, as large as the route leaves room for.
Piece place(const Context& c, char letter);

}  // namespace scenegen::placement
