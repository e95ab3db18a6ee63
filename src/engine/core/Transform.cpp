#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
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

Vec3 Transform::position() const {
    const GameObject* parent = owner_.parent();
    return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const GameObject* parent = owner_.parent();
    setLocalPosition(parent ? parent->transform().inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    const GameObject* parent = owner_.parent();
    return parent ? parent->transform().rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const GameObject* parent = owner_.parent();
    return parent ? engine::scale(parent->transform().lossyScale(), localScale_) : localScale_;
}

void Transform::rotate(Vec3 eulerDegrees) {
    setLocalRotation(localRotation_ * Quat::euler(eulerDegrees));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation().rotate(engine::scale(lossyScale(), local));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 unrotated = rotation().conjugate().rotate(world - position());
    return engine::scale(safeInverse(lossyScale()), unrotated);
}

void Transform::changed() { owner_.transformChanged(); }

}  // namespace engine
