#pragma once
// The world-space shapes of colliders and the tests between them (private to physics).
//
// Every test involves a sphere: sphere-sphere, sphere-box and sphere-capsule, with either
// side as the body. Pairs without a sphere (box-box, box-capsule, capsule-capsule) never
// touch: the game's only body is the ball.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine::shapes {

struct Aabb {
    Vec3 lo, hi;
};

struct WorldShape {
    Collider::Shape kind = Collider::Shape::Sphere;
    Vec3 center;     // sphere and box centre, capsule midpoint
    float radius = 0;  // sphere and capsule
    Vec3 half;       // box half extents along its own axes
    Quat rotation;   // box orientation
    Vec3 a, b;       // capsule segment ends (the centres of its caps)
};

// How two shapes meet: they touch when their surfaces are closer than the skin; depth > 0
// is an overlap, removed by moving the first shape by normal * depth.
struct Hit {
    bool touching = false;
    Vec3 normal{0, 1, 0};
    float depth = 0;
};

WorldShape worldShape(const Collider& collider);
Aabb bounds(const WorldShape& shape);
void translate(WorldShape& shape, Vec3 delta);
Aabb grown(const Aabb& box, float margin);
bool overlaps(const Aabb& a, const Aabb& b);

// Tests `first` against `second`; the hit's normal moves `first` out of `second`.
Hit touch(const WorldShape& first, const WorldShape& second, float skin);

}  // namespace engine::shapes
