#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box around center (local) with the given local size, scaled and rotated
// with the object.
class BoxCollider : public Collider {
public:
    Shape shape() const override { return Shape::Box; }
    const std::string& className() const override;
    Vec3 size{1, 1, 1};
};

}  // namespace engine
