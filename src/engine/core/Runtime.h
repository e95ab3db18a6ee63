#pragma once
// Runtime: the loaded scene, the services and the frame loop. Game components see only its
// Platform side (Component::runtime()); what is declared here is for the application, the
// devices, tools and tests.
//
// Who gets a hook, the one rule (receivesHooks): onWake once, when the object is first
// active in the hierarchy; every other hook (start, each frame, each physics step, contact,
// trigger, quit) only while the component has woken and its object is active in the
// hierarchy, and only for the hooks its class overrides. A start that is due waits while
// the object is hidden and runs before the component's first other hook.
//
// Activity (settleActivity): showing, hiding or re-parenting an object first settles
// active-in-hierarchy for its whole subtree, then wakes the components of the objects that
// became active, parents before children; a wake that hides an object leaves its subtree
// inactive and unwoken, and nothing a wake does to the hierarchy makes another object of
// the same activation be skipped.
//
// Loading a scene: every object and component is created (constructors, then scene data);
// the objects not kept across loads are destroyed; active-in-hierarchy is settled for the
// whole new scene, then the components of the active objects wake in scene order; each
// starts before its first frame.
//
// One frame(dt), in this order:
//   1. ad results, then UI actions of the presses gathered since the last frame;
//   2. onStart for components due to start;
//   3. physics steps of 0.02 s accumulated from dt (at most 5 a frame). Each step:
//      eachPhysicsStep, collision detection, onContact / onTriggerEntry to the components
//      of both objects;
//   4. eachFrame;
//   5. the objects destroyed during this frame (in any hook of 1 to 4) disappear;
//   6. the frame observer (the device draws);
//   7. a requested scene load: every object not kept across loads is destroyed and the new
//      scene is loaded as above.
// frameTime() is dt, except inside a physics step, where it is 0.02.
//
// Every hook and action call is guarded: an exception ends that call only (Platform::guarded).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Assets.h"

namespace engine {

class ClassRegistry;
class SceneCatalog;
struct ClassInfo;

class Runtime : public Platform {
public:
    static constexpr float physicsStep = 0.02f;
    static constexpr int maxStepsPerFrame = 5;

    Runtime(Services services, const ClassRegistry& classes, const SceneCatalog& catalog);
    ~Runtime();

    // Loads a scene of the catalog at once; on failure logs one line and keeps the current
    // scene. Refused (with a log line) while a hook runs: hooks ask for loadScene.
    bool loadSceneNow(const std::string& name);
    void frame(float dt);
    // Calls onQuit on every component that gets hooks (see above).
    void quit();

    Input& input() { return input_; }
    // Queues a press of the button or toggle on this object (handled at the next frame).
    void press(GameObject& object);
    // Calls a component's UI action at once, guarded like a hook; false if unknown.
    bool callAction(Component& component, const std::string& action);

    // Any object with this name, active or not (tools and tests).
    GameObject* findAny(std::string_view name) const;
    PhysicsWorld& physics() { return physics_; }
    Assets& assets() { return assets_; }
    const SceneCatalog& catalog() const { return catalog_; }
    const ClassRegistry& classes() const { return classes_; }
    void setFrameObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    std::uint64_t frameCount() const { return frameCount_; }
    int lastPhysicsSteps() const { return lastSteps_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }

private:
    friend class GameObject;

    static bool receivesHooks(const Component& c) { return c.woken_ && c.owner_->activeInHierarchy_; }
    static bool overrides(const Component& c, Hook hook) { return (c.hooks_ & hookBit(hook)) != 0; }

    // Called by GameObject.
    void settleActivity(GameObject& top);
    void componentAttached(GameObject& object, Component& component);
    void objectTransformChanged(GameObject& object);

    void installScene(std::string name, std::vector<std::shared_ptr<GameObject>> created);
    void enter(GameObject& object);
    void settle(GameObject& object, bool parentActive, std::vector<GameObject*>& shown);
    void wakeShown(const std::vector<GameObject*>& shown);
    void wake(Component& component);
    void ensureStarted(Component& component);
    void startDue();
    void rebuildHookLists();
    void rebuildJoysticks();
    void walk(Hook hook);
    void physicsSteps(float dt);
    void dispatch(const PhysicsEvent& event);
    void deliver(GameObject& to, GameObject& from, PhysicsEvent::Kind kind);
    void applyDestroys();
    void removeObject(GameObject& object);
    void unlist(const std::vector<GameObject*>& doomed);
    void handlePresses();
    void fireBindings(const std::vector<struct Binding>& bindings);

    const ClassRegistry& classes_;
    const SceneCatalog& catalog_;
    Assets assets_;
    PhysicsWorld physics_;

    // The components of the scene whose class overrides eachFrame / eachPhysicsStep, in
    // scene order; rebuilt when components were added, pruned at the destroy point.
    std::vector<Component*> frameHooks_;
    std::vector<Component*> stepHooks_;
    bool hookListsStale_ = false;

    std::vector<std::weak_ptr<Component>> startQueue_;
    std::vector<std::weak_ptr<GameObject>> presses_;
    std::vector<PhysicsEvent> events_;
    std::function<void()> observer_;

    std::uint64_t nextObjectId_ = 0;
    float accumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    int lastSteps_ = 0;
};

}  // namespace engine
