#pragma once
// Component: the base of every platform component kind and every game component class.
//
// The runtime calls the hooks in this order (see Runtime.h for the frame):
//   constructor + default member initialisers  ("on creation"), then the scene data;
//   onWake        once, when the object is first active in the hierarchy of a loaded scene
//                 (for objects active at load: all wakes of the scene run before any start);
//   onStart       once, before the component's first eachPhysicsStep, eachFrame, onContact
//                 or onTriggerEntry;
//   eachPhysicsStep  at every fixed step (0.02 s);
//   onContact / onTriggerEntry  after the step's collision detection;
//   eachFrame     once per frame;
//   onQuit        when the application is about to quit.
// Every hook after onWake reaches a component only while its object is active in the
// hierarchy (Runtime::receivesHooks); a start that is due waits until the object is shown.
// Class set-up of a game class is the initialiser of a static member.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Platform;
struct ClassInfo;

enum class Hook : std::uint8_t { Wake, Start, Frame, PhysicsStep, Contact, Trigger, Quit };
using HookSet = std::uint8_t;
constexpr HookSet hookBit(Hook hook) { return static_cast<HookSet>(1u << static_cast<unsigned>(hook)); }
constexpr HookSet allHooks = 0x7f;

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
    // The operations of the engine a component may use.
    Platform& runtime() const;

    // The class name used in scene files ("player", "SphereCollider", ...).
    virtual const std::string& className() const;

    bool hasWoken() const { return woken_; }

    // A handle to this component, typed as T (which must be this component's type).
    template <class T>
    Ref<T> refAs() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Platform;
    GameObject* owner_ = nullptr;
    const ClassInfo* info_ = nullptr;
    HookSet hooks_ = allHooks;  // the hooks the class overrides; the runtime calls only these
    bool woken_ = false;
    bool started_ = false;
};

// The hooks that T overrides: a hook T inherits from Component unchanged is its no-op.
template <class T>
constexpr HookSet hooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Plain = void (Component::*)();
    using WithObject = void (Component::*)(GameObject&);
    HookSet hooks = 0;
    if (!std::is_same_v<decltype(&T::onWake), Plain>) hooks |= hookBit(Hook::Wake);
    if (!std::is_same_v<decltype(&T::onStart), Plain>) hooks |= hookBit(Hook::Start);
    if (!std::is_same_v<decltype(&T::eachFrame), Plain>) hooks |= hookBit(Hook::Frame);
    if (!std::is_same_v<decltype(&T::eachPhysicsStep), Plain>) hooks |= hookBit(Hook::PhysicsStep);
    if (!std::is_same_v<decltype(&T::onContact), WithObject>) hooks |= hookBit(Hook::Contact);
    if (!std::is_same_v<decltype(&T::onTriggerEntry), WithObject>) hooks |= hookBit(Hook::Trigger);
    if (!std::is_same_v<decltype(&T::onQuit), Plain>) hooks |= hookBit(Hook::Quit);
    return hooks;
}

}  // namespace engine
