/*
 * Turns an obstacle letter into a finished piece at height c.y that keeps out of the ball's way.
 * place() picks a builder; the builder samples the route over the heights its piece can reach,
 * tries candidate spots or walls, and grows each candidate with largest() for as long as clear()
 * accepts it. The biggest candidate wins, or noRoom() throws. The winner becomes a Piece with its
 * transform, material and, save for the ledge, a behaviour with its fields. The envelope covers
 * the whole space swept by the motion, so size, fields and envelope must be changed together.
 */
#include <algorithm>
#include <cmath>

#include "Placement.h"

namespace scenegen::placement {

namespace {

// ---- Spinning bars: r, s, c. A bar of length L turning about y covers a disc.

Piece spinningBar(const Context& c, char letter) {
    const double maxRadius = c.tier() == Tier::Beginner ? 3.3 : (c.tier() == Tier::Intermediary ? 3.8 : 4.3);
    const auto samples = samplesNear(c.route, c.y - 0.3, c.y + 0.3);
    struct Spot { double x, z; };
    std::vector<Spot> spots;
    for (double x : grid(-3.5, 3.5, 0.5))
        for (double z : grid(-3.5, 3.5, 0.5)) spots.push_back({x, z});
    // Only a strictly larger radius replaces the best below, so among equal spots the first in
    // this shuffled order wins; without the shuffle, ties would always fall to the same corner of
    // the grid.
    c.random.shuffle(spots);
    double bestR = -1;
    Spot best{};
    for (const Spot& s : spots) {
        // Distance to the nearest wall: the turning disc must not cut into the shaft's sides even
        // where the route leaves more room.
        const double wall = wallInner - std::max(std::fabs(s.x), std::fabs(s.z));
        const double r = largest(1.1, std::min(wall, maxRadius),
                                 [&](double r) { return clear(cylinder(s.x, s.z, r, c.y - 0.3, c.y + 0.3), samples); });
        if (r > bestR + 1e-9) { bestR = r; best = s; }
    }
    if (bestR < 1.1) noRoom(c, letter);
    // The bar is 0.8 wide, so its corners lie farther out than its ends' midpoints. Taking off 0.4
    // squared puts the corners on the circle: a radius of 1.1 gives a length of about 2.05, not
    // 2.2.
    const double length = 2 * std::sqrt(bestR * bestR - 0.16);
    Piece p;
    p.letter = letter;
    p.position = {best.x, c.y, best.z};
    p.rotation = {0, std::floor(c.random.uniform(0, 180)), 0};
    p.scale = {round3(length), 0.6, 0.8};
    p.material = "obstacle_spin";
    const double sign = c.random.coin() ? 1 : -1;
    if (letter == 'r') {
        p.behaviour = "rotateObstacles";
        p.fields["vetorGiratorio"] = vec({0, round3(sign * c.random.uniform(60, 110) * c.speed()), 0});
    } else if (letter == 's') {
        p.behaviour = "stopObstacle";
        p.fields["vectorRotate"] = vec({0, round3(sign * c.random.uniform(90, 150) * c.speed()), 0});
        // Falls at 50 to 80 percent of the arrival time, so always before the ball gets there: for
        // an arrival at 4 s, between 2 and 3.2 s.
        p.fields["startTime"] = round3(c.arrival() * c.random.uniform(0.5, 0.8));
    } else {
        // Runs at twice its rate (two passes a frame) for startTime / 2 s, then halts about
        // -intervalTime / 2 s, then turns for good. The halt begins once the ball falls, 1.5
        // to 2.5 s before it gets there, so the player sees the bar stand still on the way.
        p.behaviour = "continousObstacle";
        p.fields["vectorRotate"] = vec({0, round3(sign * c.random.uniform(35, 60) * c.speed()), 0});
        const double haltAt = std::max(countdown + 0.3, c.arrival() - c.random.uniform(1.5, 2.5));
        // Doubled because the timer runs twice a frame: a halt wanted at 4 s is stored as 8. The
        // interval below is doubled likewise and kept negative, so -2 stands for a halt of about 1
        // s.
        p.fields["startTime"] = round3(2 * haltAt);
        p.fields["intervalTime"] = round3(-2 * c.random.uniform(0.8, 1.5));
    }
    // The same corner radius worked back from the length, so the envelope holds the bar at every
    // angle.
    const double r = std::sqrt(length * length / 4 + 0.16);
    p.envelope = cylinder(best.x, best.z, r, c.y - 0.3, c.y + 0.3);
    return p;
}

// ---- w: a plank across the shaft rolling about its long axis.

Piece rollingPlank(const Context& c) {
    // The exact value is sqrt(0.15 * 0.15 + 0.9 * 0.9), about 0.912, rounded up. Using it both
    // vertically and across makes the box hold the plank at every roll angle.
    constexpr double reach = 0.92;  // half-diagonal of the plank's 0.3 x 1.8 section
    const bool alongX = c.random.coin();
    const auto samples = samplesNear(c.route, c.y - reach, c.y + reach);
    std::vector<double> across = grid(-3.75, 3.75, 0.25);
    c.random.shuffle(across);
    double bestLength = -1, bestAcross = 0, bestCentre = 0;
    // Tries each line across the shaft with five centres along it. Centre 0 comes first and ties
    // do not replace it, so a plank is moved off centre only when that makes it longer.
    for (double a : across)
        for (double centre : {0.0, -2.0, 2.0, -1.0, 1.0}) {
            // Keeps both ends within 4.9 of the middle: a centre of 2 allows a length of 5.8,
            // reaching from -0.9 to 4.9.
            const double maxLength = 2 * (4.9 - std::fabs(centre));
            const double length = largest(3, maxLength, [&](double len) {
                const V3 lo = alongX ? V3{centre - len / 2, c.y - reach, a - reach} : V3{a - reach, c.y - reach, centre - len / 2};
                const V3 hi = alongX ? V3{centre + len / 2, c.y + reach, a + reach} : V3{a + reach, c.y + reach, centre + len / 2};
                return clear(box(lo, hi), samples);
            });
            if (length > bestLength + 1e-9) { bestLength = length; bestAcross = a; bestCentre = centre; }
        }
    if (bestLength < 3) noRoom(c, 'w');
    // Rounds down, never to nearest: a longer plank than the one tested could come too close to
    // the route.
    const double len = std::floor(bestLength * 100) / 100;
    Piece p;
    p.letter = 'w';
    p.material = "obstacle_spin";
    p.behaviour = "rotateObstacles";
    const double rate = (c.random.coin() ? 1 : -1) * c.random.uniform(90, 160) * c.speed();
    if (alongX) {
        p.position = {bestCentre, c.y, bestAcross};
        p.scale = {len, 0.3, 1.8};
        p.fields["vetorGiratorio"] = vec({round3(rate), 0, 0});
        p.envelope = box({bestCentre - len / 2, c.y - reach, bestAcross - reach}, {bestCentre + len / 2, c.y + reach, bestAcross + reach});
    } else {
        p.position = {bestAcross, c.y, bestCentre};
        p.scale = {1.8, 0.3, len};
        p.fields["vetorGiratorio"] = vec({0, 0, round3(rate)});
        p.envelope = box({bestAcross - reach, c.y - reach, bestCentre - len / 2}, {bestAcross + reach, c.y + reach, bestCentre + len / 2});
    }
    return p;
}

// ---- Square blocks: k, K, i, o. The largest square (half side e) that keeps clear.

struct Square { double x, z, e; };

// Searches a 15 by 15 grid of centres for the square with the largest half side from 0.6 to
// maxHalf, over a height of 1. Shared by the scaling and blinking blocks; throws through noRoom()
// when not even 0.6 fits, so callers can use the result unchecked.
Square largestSquare(const Context& c, char letter, double maxHalf) {
    const auto samples = samplesNear(c.route, c.y - 0.5, c.y + 0.5);
    struct Spot { double x, z; };
    std::vector<Spot> spots;
    for (double x : grid(-3.5, 3.5, 0.5))
        for (double z : grid(-3.5, 3.5, 0.5)) spots.push_back({x, z});
    c.random.shuffle(spots);
    Square best{0, 0, -1};
    for (const Spot& s : spots) {
        const double wall = 4.95 - std::max(std::fabs(s.x), std::fabs(s.z));
        const double e = largest(0.6, std::min(wall, maxHalf), [&](double e) {
            return clear(box({s.x - e, c.y - 0.5, s.z - e}, {s.x + e, c.y + 0.5, s.z + e}), samples);
        });
        if (e > best.e + 1e-9) best = {s.x, s.z, e};
    }
    if (best.e < 0.6) noRoom(c, letter);
    // Rounded down so that the square stays inside the one that was tested.
    best.e = std::floor(best.e * 100) / 100;
    return best;
}

// Builds both k and K. The size change is timed to end half a second before the ball arrives, but
// takes at least one second.
Piece scalingBlock(const Context& c, bool grow) {
    const double maxHalf = c.tier() == Tier::Beginner ? 2.0 : (c.tier() == Tier::Intermediary ? 2.4 : 2.8);
    const Square s = largestSquare(c, grow ? 'k' : 'K', maxHalf);
    const double time = std::max(1.0, c.arrival() - 0.5);
    // A growing block may overshoot by one long frame's growth: leave room for it.
    const double half = grow ? std::floor((s.e + worstFrame / time) / (1 + 2 * worstFrame / time) * 100) / 100 : s.e;
    // For a growing block, half solves half + (2 * half - 1) * worstFrame / time = s.e. With s.e =
    // 2 and worstFrame / time = 0.1 that is 2.1 / 1.2 = 1.75: a full side of 3.5, and 0.25 left on
    // each side for the overshoot.
    const double full = 2 * half;  // side at its largest
    // Grows from side 1 to full, or shrinks from full to a third of it, over time seconds.
    const double rate = round3(grow ? std::max(0.0, full - 1) / time : full * 2 / 3 / time);
    Piece p;
    p.letter = grow ? 'k' : 'K';
    p.position = {s.x, c.y, s.z};
    p.scale = grow ? V3{1, 1, 1} : V3{full, 1, full};
    p.material = "obstacle_scale";
    p.behaviour = "scaleObstacle";
    // Only x and z change; the height stays 1. A block shrinking from side 3 over 2 s gets a rate
    // of 1 and ends at side 1.
    p.fields["scaleObs"] = vec({rate, 0, rate});
    p.fields["startTime"] = round3(time);
    p.fields["increase"] = grow;
    p.fields["decrease"] = !grow;
    // Worked out from the rounded rate and time, the values the piece really carries, plus one
    // long frame. A shrinking block is largest at the start, so its first half side is enough.
    const double reach = grow ? (1 + rate * (round3(time) + worstFrame)) / 2 : half;
    p.envelope = box({s.x - reach, c.y - 0.5, s.z - reach}, {s.x + reach, c.y + 0.5, s.z + reach});
    return p;
}

// Builds i, which keeps switching, and o, which switches once. The two differ in how the times are
// chosen; the square and the envelope are found alike.
Piece blinkingBlock(const Context& c, bool repeat) {
    const double maxHalf = c.tier() == Tier::Beginner ? 1.8 : (c.tier() == Tier::Intermediary ? 2.2 : 2.6);
    const Square s = largestSquare(c, repeat ? 'i' : 'o', maxHalf);
    Piece p;
    p.letter = repeat ? 'i' : 'o';
    p.position = {s.x, c.y, s.z};
    p.scale = {2 * s.e, 1, 2 * s.e};
    p.material = "obstacle_blink";
    p.behaviour = "invisibleObstacle";
    // The coin picks the starting state of a repeating block. For a single switch it counts only
    // in the Advanced tier; the other tiers are forced to start hidden.
    bool hidden = c.random.coin();
    double time, alternate = 0;
    if (repeat) {
        // Shown and hidden phases of at least a fifth of a second at every speed.
        time = std::max(0.3, c.random.uniform(0.6, 1.0) / c.speed());
        // Never longer than the first phase unless the 0.2 floor applies. A speed of 2 and a draw
        // of 0.8 give a time of 0.4; a second draw of 0.75 then gives -0.3.
        alternate = -std::max(0.2, time * c.random.uniform(0.6, 1.0));
    } else if (c.tier() != Tier::Advanced || hidden) {
        hidden = true;  // appears 1.5 to 2.5 s before the ball gets there
        time = std::max(0.5, c.arrival() - c.random.uniform(1.5, 2.5));
    } else {
        // Shown at load, gone 1 to 2 s before the ball gets there: it is still there to hit.
        time = std::max(countdown + 0.25, c.arrival() - c.random.uniform(1.0, 2.0));
    }
    p.hiddenAtLoad = hidden;
    p.fields["invisibleOnOff"] = repeat;
    p.fields["startInvisible"] = hidden;
    p.fields["invisibleTime"] = round3(time);
    p.fields["alternateTime"] = round3(alternate);
    // Covers the block whether shown or hidden, so the route stays clear of it in either state.
    p.envelope = box({s.x - s.e, c.y - 0.5, s.z - s.e}, {s.x + s.e, c.y + 0.5, s.z + s.e});
    return p;
}

// ---- x, z: a short block sliding across the whole shaft in a band, or a long bar sliding
// in the part of the shaft away from the route, whichever covers more.

Piece slider(const Context& c, bool alongX) {
    // Rounded before use, so the overshoot margin is computed from the very speed stored in the
    // piece.
    const double velocity = round3(c.random.uniform(2.5, 4.0) * c.speed());
    // How far the slider may run past a limit in one long frame, plus a little slack.
    const double over = velocity * worstFrame + 0.05;
    const auto samples = samplesNear(c.route, c.y - 0.4, c.y + 0.4);
    // In the slider's own frame: u along its motion, v across.
    auto envelopeOf = [&](double ulo, double uhi, double vlo, double vhi) {
        return alongX ? box({ulo, c.y - 0.4, vlo}, {uhi, c.y + 0.4, vhi}) : box({vlo, c.y - 0.4, ulo}, {vhi, c.y + 0.4, uhi});
    };
    double bestArea = -1;
    double lo = 0, hi = 0, centreV = 0, sizeU = 0, sizeV = 0;
    std::vector<double> bands = grid(-3.5, 3.5, 0.5);
    c.random.shuffle(bands);
    for (double v : bands) {  // a block 1.6 long crossing the whole shaft
        const double half = largest(0.5, std::min(1.75, 4.9 - std::fabs(v)), [&](double h) {
            return clear(envelopeOf(-4.2 - 0.8 - over, 4.2 + 0.8 + over, v - h, v + h), samples);
        });
        // Covered area: the block's centre runs 8.4 and the block is 1.6 long, so it sweeps 10 by
        // 2 * half. The test for half > 0 drops the -1 of a band that does not fit.
        if (half > 0 && 20 * half > bestArea + 1e-9) {
            bestArea = 20 * half;
            lo = -4.2; hi = 4.2; centreV = v; sizeU = 1.6; sizeV = std::floor(2 * half * 100) / 100;
        }
    }
    for (int side : {-1, 1}) {  // a bar 1 wide spanning the shaft, sliding from one wall
        // The bar is 1 wide, so a centre at 4.4 puts its edge at 4.9. Travel is measured from
        // there, and 8.8 brings it to the same place at the opposite wall.
        const double wallEnd = side * 4.4;
        const double reach = largest(1, 8.8, [&](double travel) {
            const double a = wallEnd, b = wallEnd - side * travel;
            return clear(envelopeOf(std::min(a, b) - 0.5 - over, std::max(a, b) + 0.5 + over, -4.9, 4.9), samples);
        });
        // Compared with the block's area on the same scale: against a block of half width 1.75,
        // area 35, the bar wins once its travel exceeds about 2.57.
        if (reach > 0 && (reach + 1) * 9.8 > bestArea + 1e-9) {
            bestArea = (reach + 1) * 9.8;
            const double travel = std::floor(reach * 100) / 100;
            // Orders the limits for either wall: a travel of 3 gives -4.4 to -1.4 from the left
            // and 1.4 to 4.4 from the right.
            lo = std::min(wallEnd, wallEnd - side * travel);
            hi = std::max(wallEnd, wallEnd - side * travel);
            centreV = 0; sizeU = 1; sizeV = 9.8;
        }
    }
    if (bestArea < 0) noRoom(c, alongX ? 'x' : 'z');
    Piece p;
    p.letter = alongX ? 'x' : 'z';
    const double start = round3((lo + hi) / 2);
    p.position = alongX ? V3{start, c.y, centreV} : V3{centreV, c.y, start};
    p.scale = alongX ? V3{sizeU, 0.8, sizeV} : V3{sizeV, 0.8, sizeU};
    p.material = "obstacle_slide";
    p.behaviour = alongX ? "xpositionObstacle" : "zpositionObstacle";
    p.fields["distanceLimit"] = round3(hi);
    p.fields["distanceMinimal"] = round3(lo);
    p.fields["velocity"] = velocity;
    p.envelope = envelopeOf(round3(lo) - sizeU / 2 - over, round3(hi) + sizeU / 2 + over, centreV - sizeV / 2, centreV + sizeV / 2);
    return p;
}

// ---- y: a plate over the part of the shaft away from the route, bobbing up and down.

Piece bobbingPlate(const Context& c) {
    const double amplitude = round3(c.random.uniform(1.0, 1.6));
    const double velocity = round3(c.random.uniform(1.5, 2.5) * c.speed());
    const double over = velocity * worstFrame + 0.05;
    // The plate is 0.5 thick, so a quarter goes on beyond the amplitude at each end. The route is
    // checked over this whole band, since the ball may meet the plate at any point of its bob.
    const double ylo = c.y - amplitude - 0.25 - over, yhi = c.y + amplitude + 0.25 + over;
    const auto samples = samplesNear(c.route, ylo, yhi);
    double bestWidth = -1;
    int bestSide = 0;
    std::vector<int> sides = {0, 1, 2, 3};  // plate against the -x, +x, -z, +z wall
    c.random.shuffle(sides);
    // Sides 1 and 3 mirror sides 0 and 2 by negating and swapping the bounds. The side numbers
    // must match the switch that sets the position below.
    auto envelopeOf = [&](int side, double width) {
        const double a = -4.9, b = -4.9 + width;
        switch (side) {
            case 0: return box({a, ylo, -4.9}, {b, yhi, 4.9});
            case 1: return box({-b, ylo, -4.9}, {-a, yhi, 4.9});
            case 2: return box({-4.9, ylo, a}, {4.9, yhi, b});
            default: return box({-4.9, ylo, -b}, {4.9, yhi, -a});
        }
    };
    for (int side : sides) {
        const double width = largest(1, 6, [&](double w) { return clear(envelopeOf(side, w), samples); });
        if (width > bestWidth + 1e-9) { bestWidth = width; bestSide = side; }
    }
    if (bestWidth < 1) noRoom(c, 'y');
    const double w = std::floor(bestWidth * 100) / 100;
    // Centre of a plate touching the wall at -4.9: a width of 3 gives -3.4, so it ends at -1.9.
    const double mid = -4.9 + w / 2;
    Piece p;
    p.letter = 'y';
    switch (bestSide) {
        case 0: p.position = {mid, c.y, 0}; p.scale = {w, 0.5, 9.8}; break;
        case 1: p.position = {-mid, c.y, 0}; p.scale = {w, 0.5, 9.8}; break;
        case 2: p.position = {0, c.y, mid}; p.scale = {9.8, 0.5, w}; break;
        default: p.position = {0, c.y, -mid}; p.scale = {9.8, 0.5, w}; break;
    }
    p.material = "obstacle_slide";
    p.behaviour = "ypositionObstacle";
    p.fields["distanceLimit"] = round3(c.y + amplitude);
    p.fields["distanceMinimal"] = round3(c.y - amplitude);
    p.fields["velocity"] = velocity;
    p.envelope = envelopeOf(bestSide, w);
    return p;
}

// ---- D: a ledge along the wall farthest from the route, tagged "DeathWall".

Piece ledge(const Context& c) {
    // The ledge does not move, so its own height of 0.8 is all that has to be checked.
    const auto samples = samplesNear(c.route, c.y - 0.4, c.y + 0.4);
    auto envelopeOf = [&](int side, double d) {
        switch (side) {
            case 0: return box({wallInner - d, c.y - 0.4, -wallInner}, {wallInner, c.y + 0.4, wallInner});
            case 1: return box({-wallInner, c.y - 0.4, -wallInner}, {-wallInner + d, c.y + 0.4, wallInner});
            case 2: return box({-wallInner, c.y - 0.4, wallInner - d}, {wallInner, c.y + 0.4, wallInner});
            default: return box({-wallInner, c.y - 0.4, -wallInner}, {wallInner, c.y + 0.4, -wallInner + d});
        }
    };
    const double maxDepth = c.tier() == Tier::Advanced ? 3.0 : 2.4;
    double best = -1;
    int bestSide = 0;
    // The sides are not shuffled, so when several walls allow the same depth the lowest number
    // wins.
    for (int side = 0; side < 4; ++side) {
        const double d = largest(0.5, maxDepth, [&](double d) { return clear(envelopeOf(side, d), samples); });
        if (d > best + 1e-9) { best = d; bestSide = side; }
    }
    if (best < 0.5) noRoom(c, 'D');
    const double d = std::floor(best * 100) / 100;
    Piece p;
    p.letter = 'D';
    p.deathWall = true;
    p.material = "deathwall";
    // Half the depth in from the wall, so the ledge's outer face lies exactly on it.
    const double m = wallInner - d / 2;
    switch (bestSide) {
        case 0: p.position = {m, c.y, 0}; p.scale = {d, 0.8, 10}; break;
        case 1: p.position = {-m, c.y, 0}; p.scale = {d, 0.8, 10}; break;
        case 2: p.position = {0, c.y, m}; p.scale = {10, 0.8, d}; break;
        default: p.position = {0, c.y, -m}; p.scale = {10, 0.8, d}; break;
    }
    p.envelope = envelopeOf(bestSide, d);
    return p;
}

}  // namespace

// The flags passed here select between paired letters that share a builder. Either a complete
// piece comes back or a std::logic_error is thrown, for an unknown letter as for one without room.
Piece place(const Context& c, char letter) {
    switch (letter) {
        case 'r': case 's': case 'c': return spinningBar(c, letter);
        case 'w': return rollingPlank(c);
        case 'k': return scalingBlock(c, true);
        case 'K': return scalingBlock(c, false);
        case 'x': return slider(c, true);
        case 'z': return slider(c, false);
        case 'y': return bobbingPlate(c);
        case 'i': return blinkingBlock(c, true);
        case 'o': return blinkingBlock(c, false);
        case 'D': return ledge(c);
        default: throw std::logic_error("level " + std::to_string(c.row.number) + ": unknown letter '" + std::string(1, letter) + "'");
    }
}

}  // namespace scenegen::placement
