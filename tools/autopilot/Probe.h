#pragma once
// Probe: whether a ball centred on a cell of the search grid, at one height, touches one
// shape. The same closest-point tests as the physics world's, set up once per shape and
// height so that each cell costs a few multiplications: a box turns the grid into its own
// frame once, and a cell's place in that frame is a sum of two steps.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/physics/Shapes.h"

namespace autopilot {

class Probe {
public:
    // reach: the ball's radius plus the skin within which the physics counts a touch.
    Probe(const engine::shapes::WorldShape& shape, float reach, float y, float x0, float z0, float step)
        : kind_(shape.kind), y_(y), x0_(x0), z0_(z0), step_(step) {
        using Kind = engine::Collider::Shape;
        if (kind_ == Kind::Box) {
            const engine::Quat toLocal = shape.rotation.conjugate();
            origin_ = toLocal.rotate(engine::Vec3(x0, y, z0) - shape.center);
            alongI_ = toLocal.rotate({step, 0, 0});
            alongJ_ = toLocal.rotate({0, 0, step});
            half_ = shape.half;
            limit_ = reach * reach;
        } else {
            center_ = shape.center;
            a_ = shape.a;
            b_ = shape.b;
            limit_ = (reach + shape.radius) * (reach + shape.radius);
        }
    }

    bool touches(int i, int j) const {
        using Kind = engine::Collider::Shape;
        const float fi = static_cast<float>(i), fj = static_cast<float>(j);
        if (kind_ == Kind::Box) {
            const engine::Vec3 local = origin_ + alongI_ * fi + alongJ_ * fj;
            float gap = 0;
            for (int k = 0; k < 3; ++k) {
                const float d = local[k] - std::clamp(local[k], -half_[k], half_[k]);
                gap += d * d;
            }
            return gap < limit_;
        }
        const engine::Vec3 p{x0_ + step_ * fi, y_, z0_ + step_ * fj};
        const engine::Vec3 q = kind_ == Kind::Sphere ? center_ : closestOnSegment(p);
        const engine::Vec3 d = p - q;
        return engine::dot(d, d) < limit_;
    }

private:
    engine::Vec3 closestOnSegment(engine::Vec3 p) const {
        const engine::Vec3 ab = b_ - a_;
        const float lengthSquared = engine::dot(ab, ab);
        if (lengthSquared == 0.0f) return a_;
        return a_ + ab * std::clamp(engine::dot(p - a_, ab) / lengthSquared, 0.0f, 1.0f);
    }

    engine::Collider::Shape kind_;
    float y_, x0_, z0_, step_;
    float limit_ = 0;
    engine::Vec3 origin_, alongI_, alongJ_, half_;  // boxes
    engine::Vec3 center_, a_, b_;                   // spheres and capsules
};

}  // namespace autopilot
