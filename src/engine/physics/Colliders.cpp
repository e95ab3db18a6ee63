// The scene-file names of the physics component kinds and the collider basics.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void Collider::setCenter(Vec3 c) {
    center_ = c;
    // Only a registered collider has a world shape to refresh.
    if (slot_ >= 0) gameObject().runtime_.physics().markDirty(*this);
}

bool Collider::live() const { return enabled_ && gameObject().activeInHierarchy(); }

const std::string& RigidBody::className() const {
    static const std::string name = "RigidBody";
    return name;
}

const std::string& SphereCollider::className() const {
    static const std::string name = "SphereCollider";
    return name;
}

const std::string& BoxCollider::className() const {
    static const std::string name = "BoxCollider";
    return name;
}

const std::string& CapsuleCollider::className() const {
    static const std::string name = "CapsuleCollider";
    return name;
}

}  // namespace engine
