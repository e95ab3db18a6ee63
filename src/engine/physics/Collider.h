#pragma once
// Collider: the base of the three collider shapes. A disabled collider, or one on an
// object that is not active in the hierarchy, takes part in nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    enum class Shape { Sphere, Box, Capsule };
    virtual Shape shape() const = 0;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger) { trigger_ = trigger; }
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);

    // Whether the collider takes part in physics right now.
    bool live() const;

private:
    friend class PhysicsWorld;
    bool enabled_ = true;
    bool trigger_ = false;
    Vec3 center_{};
    int slot_ = -1;  // index in the physics world, -1 when not registered
};

}  // namespace engine
