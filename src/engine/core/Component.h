#pragma once
// Component: the base of every platform component kind and every game component class.
//
// The runtime calls the hooks in this order (see Runtime.h for the frame):
//   constructor + default member initialisers  ("on creation"), then the scene data;
//   onWake        once, when the object is first active in a loaded scene (for objects active
//                 at load: all wakes of the scene run before any start);
//   onStart       once, before the component's first eachPhysicsStep or eachFrame;
//   eachPhysicsStep  at every fixed step (0.02 s) while the object is active in the hierarchy;
//   onContact / onTriggerEntry  after the step's collision detection;
//   eachFrame     once per frame while the object is active in the hierarchy;
//   onQuit        when the application is about to quit.
// Class set-up of a game class is the initialiser of a static member.
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
struct ClassInfo;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void onWake() {}
    virtual void onStart() {}
    virtual void eachFrame() {}
    virtual void eachPhysicsStep() {}
    virtual void onContact(GameObject& /*other*/) {}
    virtual void onTriggerEntry(GameObject& /*trigger*/) {}
    virtual void onQuit() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    // The class name used in scene files ("player", "SphereCollider", ...).
    virtual const std::string& className() const;

    bool hasWoken() const { return woken_; }
    bool hasStarted() const { return started_; }

    // A handle to this component, typed as T (which must be this component's type).
    template <class T>
    Ref<T> refAs() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool woken_ = false;
    bool started_ = false;
};

}  // namespace engine
