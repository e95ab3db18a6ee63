#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 = x, 1 = y, 2 = z): total height including the caps.
class CapsuleCollider : public Collider {
public:
    Shape shape() const override { return Shape::Capsule; }
    const std::string& className() const override;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine
