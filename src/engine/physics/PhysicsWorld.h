#pragma once
// PhysicsWorld: contact and trigger detection between the colliders of bodies (objects
// with a RigidBody) and every other live collider, with push-out from solid colliders.
//
// Each step: refresh the bounds of colliders whose transform changed, find for each live
// body collider the live colliders near it (a grid along y), test the shapes with a skin
// of 0.01, push the body out of solid overlaps along the shortest way, and report each
// pair once when it starts to touch (again only after it has separated).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;

struct PhysicsEvent {
    enum class Kind { Contact, Trigger };
    Kind kind;
    Ref<GameObject> body;   // the object with the rigid body
    Ref<GameObject> other;  // the object it touched (the trigger for Kind::Trigger)
};

class PhysicsWorld {
public:
    static constexpr float skin = 0.01f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void add(Collider& collider);
    void remove(Collider& collider);
    // The collider's world shape may have changed (its transform or a parent's moved).
    void markDirty(Collider& collider);

    // One detection pass; appends the pairs that began to touch.
    void step(std::vector<PhysicsEvent>& events);

    std::size_t colliderCount() const;
    // How many shape tests the last step made (for benchmarks and tests of the broad phase).
    std::size_t lastNarrowTests() const;
    // How many world shapes the last step recomputed (bodies and what moved).
    std::size_t lastRefreshes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
