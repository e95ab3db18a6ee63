/*
 * Setters write local values and mark cached world poses stale down the subtree; the next read
 * rebuilds them through the parents. World positions and point conversions go through that same
 * cache.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// A zero axis gives 0 instead of infinity: (2, 0, 1) becomes (0.5, 0, 1).
Vec3 safeInverse(Vec3 s) {
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    changed();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
}

void Transform::refreshWorld() const {
    const GameObject* parent = owner_.parent();
    if (parent) {
        // Refreshes the parents first, so a fresh transform never sits below a stale one.
        const Pose& above = parent->transform().world();
        // Scale, then rotation, then offset: unrotated parent at x 10 with scale 2, local x 1
        // gives 12.
        world_.position = above.position + above.rotation.rotate(engine::scale(above.scale, localPosition_));
        world_.rotation = above.rotation * localRotation_;
        world_.scale = engine::scale(above.scale, localScale_);
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldStale_ = false;
}

void Transform::setPosition(Vec3 world) {
    const GameObject* parent = owner_.parent();
    setLocalPosition(parent ? parent->transform().inverseTransformPoint(world) : world);
}

void Transform::rotate(Vec3 eulerDegrees) {
    // Objects mostly turn by the same angles every frame: the conversion is kept.
    if (!(eulerDegrees == lastTurn_)) {
        lastTurn_ = eulerDegrees;
        lastTurnRotation_ = Quat::euler(eulerDegrees);
    }
    setLocalRotation(localRotation_ * lastTurnRotation_);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Pose& w = world();
    return w.position + w.rotation.rotate(engine::scale(w.scale, local));
}

// Undoes transformPoint in reverse order: 12 - 10 = 2, then 2 / 2 = 1.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Pose& w = this->world();
    const Vec3 unrotated = w.rotation.conjugate().rotate(world - w.position);
    return engine::scale(safeInverse(w.scale), unrotated);
}

void Transform::changed() {
    // Already stale means the owner and the subtree were told, so repeated changes between reads
    // cost nothing more.
    if (worldStale_) return;
    worldStale_ = true;
    owner_.transformChanged();
    for (GameObject* child : owner_.children()) child->transform().changed();
}

}  // namespace engine
