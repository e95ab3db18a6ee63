#pragma once
// LevelDesign: turns a level row into the shaft's content.
//
// The pattern letters:
//   r  bar spinning about the vertical axis             rotateObstacles
//   w  plank rolling about its long axis                rotateObstacles
//   s  bar that spins, then stops for good              stopObstacle
//   c  bar that spins, halts, then spins on             continousObstacle
//   k  block that grows while the ball comes down       scaleObstacle (increase)
//   K  block that shrinks while the ball comes down     scaleObstacle (decrease)
//   x  block or bar sliding along x                     xpositionObstacle
//   z  block or bar sliding along z                     zpositionObstacle
//   y  plate bobbing up and down                        ypositionObstacle
//   i  blinking block                                   invisibleObstacle (blink)
//   o  block that appears (or, in the last tier, vanishes) once  invisibleObstacle (once)
//   D  ledge along one wall, tagged "DeathWall" (not an obstacle for the points)
// Every obstacle and ledge also carries destroyObstacles, so what the ball has passed does
// not hide it from the camera above.
//
// The route: the generator first draws a path down the shaft that a ball steered with the
// keys can follow (at most 0.16 units sideways per unit of fall on each axis, against the
// keys' 0.25), ending on the middle of the White pad. Every piece is then placed as large
// as it can be while everything it can ever cover, at any moment of its motion, stays
// 0.85 units from that path (the ball's radius, a margin for steering and the contact
// skin). Fragments lie on the path at the height of an obstacle, where it passes closest.
// The path is written into the scene as empty objects "Route 00", "Route 01", ... under
// "Route", so tests and the autopilot can fly it.
#include <string>
#include <vector>

#include "Levels.h"
#include "SceneFile.h"

namespace scenegen {

inline constexpr double routeClearance = 0.85;
inline constexpr double routeSlope = 0.16;   // sideways units per unit of fall, per axis
inline constexpr double routeExtent = 3.6;   // the path stays within |x|, |z| <= this
inline constexpr double landingHeight = -0.5;

// Everything a piece can cover over the whole run: a box, or an upright cylinder.
struct Envelope {
    bool cylinder = false;
    V3 lo, hi;               // box corners; for a cylinder only lo.y and hi.y count
    double cx = 0, cz = 0, r = 0;
};
double distanceTo(const Envelope& e, V3 p);

struct Route {
    std::vector<V3> points;  // from the start down to the landing, y strictly falling
    V3 at(double y) const;
};

struct Piece {
    char letter = 'r';
    bool deathWall = false;
    V3 position, rotation, scale{1, 1, 1};
    std::string material;
    std::string behaviour;     // component class of the motion; empty for a still piece
    Json fields;               // its scene fields
    bool hiddenAtLoad = false;  // mesh drawn off until its blink or one-shot timer says
    Envelope envelope;
};

struct LevelDesign {
    int level = 0;
    std::vector<Piece> pieces;  // top first
    std::vector<V3> fragments;
    Route route;
};

LevelDesign designLevel(const LevelRow& row);
// Throws std::logic_error when the route is not flyable or a piece can reach it.
void checkDesign(const LevelRow& row, const LevelDesign& design);

}  // namespace scenegen
