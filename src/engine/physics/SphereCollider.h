#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around center (local), radius scaled by the largest axis of the world scale.
class SphereCollider : public Collider {
public:
    Shape shape() const override { return Shape::Sphere; }
    const std::string& className() const override;
    float radius = 0.5f;
};

}  // namespace engine
