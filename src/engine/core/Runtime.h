#pragma once
// Runtime: the loaded scene, the services and the frame loop.
//
// Loading a scene: every object and component is created (constructors, then scene data),
// then onWake for the components of all objects active in the hierarchy, then onStart
// before each one's first frame. An object activated later wakes when activated and starts
// before its next physics step or frame.
//
// One frame(dt), in this order:
//   1. ad results, then UI actions of the presses gathered since the last frame;
//   2. onStart for components due to start;
//   3. physics steps of 0.02 s accumulated from dt (at most 5 a frame). Each step:
//      eachPhysicsStep, collision detection, onContact / onTriggerEntry to every component
//      of both objects, then the destroys requested in that step take effect;
//   4. eachFrame for every component of every object active in the hierarchy;
//   5. destroys requested this frame take effect;
//   6. the frame observer (the device draws);
//   7. a requested scene load: every object not kept across loads is destroyed and the new
//      scene is loaded as above.
// frameTime() is dt, except inside a physics step, where it is 0.02.
//
// Every hook and action call is guarded: an exception ends that call only; the runtime
// logs "<class>.<hook>: <what>" (each distinct line once per scene) and goes on.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Assets.h"
#include "engine/services/AdService.h"
#include "engine/services/AudioOut.h"
#include "engine/services/Browser.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

namespace engine {

class ClassRegistry;
class SceneCatalog;
class Joystick;
struct ClassInfo;

struct Services {
    Log& log;
    Settings& settings;
    DataFolder& data;
    AdService& ads;
    Browser& browser;
    AudioOut& audio;
};

class Runtime {
public:
    static constexpr float physicsStep = 0.02f;
    static constexpr int maxStepsPerFrame = 5;

    Runtime(Services services, const ClassRegistry& classes, const SceneCatalog& catalog);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // ---- What game components use.
    // The active object with this name (the first in scene order), or an empty handle.
    Ref<GameObject> findActive(std::string_view name) const;
    // The active objects with this tag, in scene order (kept objects first).
    std::vector<Ref<GameObject>> activeWithTag(std::string_view tag) const;
    std::size_t countActiveWithTag(std::string_view tag) const;
    // The scene's first active on-screen joystick.
    Ref<Joystick> findJoystick() const;
    // The object and its children disappear at the next destroy point (see above).
    void destroy(GameObject& object);
    // The object (moved to the root) survives scene loads.
    void keepAcrossLoads(GameObject& object);
    // Loads the scene at the end of this frame.
    void loadScene(std::string name);
    const std::string& activeSceneName() const { return sceneName_; }
    float frameTime() const { return frameTime_; }
    bool keyHeld(std::string_view key) const { return input_.keyHeld(key); }

    Log& log() const { return services_.log; }
    Settings& settings() const { return services_.settings; }
    DataFolder& dataFolder() const { return services_.data; }
    AdService& ads() const { return services_.ads; }
    Browser& browser() const { return services_.browser; }
    AudioOut& audio() const { return services_.audio; }
    Assets& assets() { return assets_; }

    // ---- What the application, the devices and tests use.
    // Loads a scene of the catalog at once; on failure logs one line and keeps the current scene.
    bool loadSceneNow(const std::string& name);
    void frame(float dt);
    // Calls onQuit on every component that has woken.
    void quit();

    Input& input() { return input_; }
    // Queues a press of the button or toggle on this object (handled at the next frame).
    void press(GameObject& object);
    // Calls a component's UI action at once, guarded like a hook; false if unknown.
    bool callAction(Component& component, const std::string& action);

    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    // Any object with this name, active or not (tools and tests).
    GameObject* findAny(std::string_view name) const;
    PhysicsWorld& physics() { return physics_; }
    const SceneCatalog& catalog() const { return catalog_; }
    const ClassRegistry& classes() const { return classes_; }
    void setFrameObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    std::uint64_t frameCount() const { return frameCount_; }
    int lastPhysicsSteps() const { return lastSteps_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }

    // ---- Used by GameObject.
    void objectActivated(GameObject& object);
    void objectTransformChanged(GameObject& object);
    void guarded(Component& component, const char* hook, const std::function<void()>& call);

private:
    void installScene(std::string name, std::vector<std::shared_ptr<GameObject>> created);
    void enter(GameObject& object);
    void wake(GameObject& object);
    void ensureStarted(Component& component);
    void everyActiveComponent(const char* hook, void (Component::*call)());
    void startDue();
    void physicsSteps(float dt);
    void dispatch(const PhysicsEvent& event);
    void applyDestroys();
    void removeObject(GameObject& object);
    void handlePresses();
    void fireBindings(const std::vector<struct Binding>& bindings);
    void reportFailure(std::string line);

    Services services_;
    const ClassRegistry& classes_;
    const SceneCatalog& catalog_;
    Assets assets_;
    Input input_;
    PhysicsWorld physics_;

    std::string sceneName_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::multimap<std::string, GameObject*, std::less<>> byName_;
    std::map<std::string, std::vector<GameObject*>, std::less<>> byTag_;
    std::vector<std::weak_ptr<Component>> startQueue_;
    std::vector<std::weak_ptr<GameObject>> presses_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<PhysicsEvent> events_;
    std::string pendingScene_;
    std::function<void()> observer_;

    bool installing_ = false;
    std::set<std::string> failuresLogged_;
    static constexpr std::size_t maxDistinctFailures = 1000;
    float frameTime_ = 1.0f / 60.0f;
    float accumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    int lastSteps_ = 0;
};

}  // namespace engine
