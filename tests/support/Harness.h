#pragma once
// Harness: a headless game for tests. It owns the headless device (scripted ads, a recording
// browser) and the game (a fresh temporary data folder and config folder per harness, a
// captured log, every game class registered, and a scene catalog made of the real catalog,
// assets/scenes/catalog.json when present, plus any scenes a test adds).
//
//   Harness h;
//   h.addSceneFile("Fixture", "ball/level.json");   // tests/fixtures/ball/level.json
//   ASSERT_TRUE(h.load("Fixture"));
//   h.hold("w"); h.frames(60); h.release("w");
//   h.press("PauseButton"); h.frames(1);
//   EXPECT_EQ(h.object("Player").transform().position().y, ...);
#include <memory>
#include <string>

#include "device/headless/Headless.h"
#include "engine/core/GameObject.h"
#include "game/assembly/Game.h"

namespace support {

// Absolute path of a file under tests/fixtures/.
std::string fixturePath(const std::string& relative);
// A new empty temporary folder, removed when the process exits.
std::string tempFolder();

class Harness {
public:
    static constexpr float defaultDt = 1.0f / 60.0f;

    Harness();
    // A harness on existing folders (a relaunch of the game on the same installation).
    Harness(const std::string& dataDir, const std::string& configDir);
    ~Harness();

    // Makes a test-only component class known to scene files.
    void addClass(const engine::ClassInfo& info) { game_.classes.add(info); }
    void addSceneFile(const std::string& name, const std::string& fixtureRelativePath);
    void addSceneText(const std::string& name, const std::string& json);
    bool load(const std::string& sceneName);

    void frames(int count, float dt = defaultDt);
    // Runs frames until pred() holds or maxFrames ran; returns whether it held.
    template <class Pred>
    bool framesUntil(Pred pred, int maxFrames, float dt = defaultDt) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            frames(1, dt);
        }
        return pred();
    }
    void hold(const std::string& key);
    void release(const std::string& key);
    // Feeds the scene's joystick (raw values; the joystick applies its own snapping).
    void joystick(float h, float v);
    // Queues a press of the button or toggle on the named object; it acts at the next frame.
    void press(const std::string& objectName);
    void quit();

    // The first object with this name, active or not; fails the test when there is none.
    engine::GameObject& object(const std::string& name);
    bool exists(const std::string& name) const;
    template <class T>
    T& component(const std::string& objectName) {
        T* c = object(objectName).find<T>();
        if (!c) throw std::runtime_error("no such component on " + objectName);
        return *c;
    }

    engine::Runtime& runtime() { return game_.runtime(); }
    engine::Log& log() { return game_.log; }
    engine::Settings& settings() { return game_.settings; }
    engine::ScriptedAds& ads() { return device_.ads; }
    engine::RecordingBrowser& browser() { return device_.browser; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& configDir() const { return configDir_; }

private:
    std::string dataDir_;
    std::string configDir_;
    device::Headless device_;
    game::Game game_;
};

}  // namespace support
