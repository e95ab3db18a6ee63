#pragma once
// Transform: position, rotation and scale of a game object relative to its parent.
// The world pose is computed through the parent chain and kept until the transform or one
// of its parents changes. Any change tells the object, so the physics world can refresh
// the colliders of the object and its children.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);

    Vec3 position() const { return world().position; }  // world position
    void setPosition(Vec3 world);
    Quat rotation() const { return world().rotation; }  // world rotation
    Vec3 lossyScale() const { return world().scale; }   // world scale, per axis (no shear)

    // Rotates by Euler angles in degrees about the object's own axes.
    void rotate(Vec3 eulerDegrees);

    Vec3 transformPoint(Vec3 local) const;         // local point -> world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world point -> local

private:
    friend class GameObject;
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    const Pose& world() const {
        if (worldStale_) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    // This transform and those below it have a new world pose.
    void changed();

    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Pose world_;
    Vec3 lastTurn_{};  // the angles of the last rotate() and their rotation
    Quat lastTurnRotation_{};
    // A stale transform has only stale transforms below it, so a change stops where it
    // meets one.
    mutable bool worldStale_ = true;
};

}  // namespace engine
