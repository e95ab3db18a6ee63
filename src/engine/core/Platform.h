#pragma once
// Platform: what game components may call. Component::runtime() gives this and nothing
// more; driving the frames, loading a scene at once, pressing buttons and reaching the
// physics world belong to the application and its tools, through Runtime.
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/AdService.h"
#include "engine/services/AudioOut.h"
#include "engine/services/Browser.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

namespace engine {

class Joystick;

struct Services {
    Log& log;
    Settings& settings;
    DataFolder& data;
    AdService& ads;
    Browser& browser;
    AudioOut& audio;
};

class Platform {
public:
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The active object with this name (the first in scene order), or an empty handle.
    Ref<GameObject> findActive(std::string_view name) const;
    // The active objects with this tag, in scene order (kept objects first).
    std::vector<Ref<GameObject>> activeWithTag(std::string_view tag) const;
    std::size_t countActiveWithTag(std::string_view tag) const;
    // The scene's first active on-screen joystick.
    Ref<Joystick> findJoystick() const;
    // Every object of the scene, active or not, in scene order (kept objects first).
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    // Changes whenever what the lookups above can find changes: an object shown, hidden,
    // added or removed. A lookup made at the same version gives the same result.
    std::uint64_t lookupVersion() const { return lookupVersion_; }

    // The object and its children disappear after the current frame's hooks.
    void destroy(GameObject& object);
    // The object (moved to the root, keeping its world placement) survives scene loads.
    void keepAcrossLoads(GameObject& object);
    // Loads the scene after the current frame.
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

    // Runs one call of the component's code as the runtime runs a hook: an exception ends
    // that call only and is logged as
    //   <class>.<hook>: object <id> ("<name>"): [field "<field>": ]<what>
    // (the field when an empty handle held by one of the class's scene fields was used),
    // each distinct line once per scene.
    template <class Call>
    void guarded(Component& component, const char* hook, Call&& call) {
        const HookDepth depth(hookDepth_);
        try {
            call();
        } catch (...) {
            reportFailure(component, hook, std::current_exception());
        }
    }

protected:
    explicit Platform(Services services) : services_(services) {}
    ~Platform() = default;

    // Whether a hook of some component is running now.
    bool insideHook() const { return hookDepth_ > 0; }

    Services services_;
    Input input_;
    std::string sceneName_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::multimap<std::string, GameObject*, std::less<>> byName_;
    std::map<std::string, std::vector<GameObject*>, std::less<>> byTag_;
    std::vector<std::pair<GameObject*, Joystick*>> joysticks_;  // in scene order
    std::vector<GameObject*> destroyQueue_;
    std::string pendingScene_;
    float frameTime_ = 1.0f / 60.0f;
    std::uint64_t lookupVersion_ = 0;
    std::set<std::string> failuresLogged_;
    static constexpr std::size_t maxDistinctFailures = 1000;

private:
    struct HookDepth {
        explicit HookDepth(int& depth) : depth_(depth) { ++depth_; }
        ~HookDepth() { --depth_; }
        int& depth_;
    };
    void reportFailure(Component& component, const char* hook, std::exception_ptr failure);
    int hookDepth_ = 0;
};

}  // namespace engine
