#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks the object whose colliders are tested against all others each physics step.
// Bodies are moved by writing their position; the physics world only pushes them out
// of solid colliders.
class RigidBody : public Component {
public:
    const std::string& className() const override;
};

}  // namespace engine
