#pragma once
// A game on the window device, put together as the application does it: the game, the
// window opened, then the runtime on the window's services. Window tests run with no display
// (SDL's offscreen video driver) and no sound card (the dummy or disk audio driver).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/window/Window.h"
#include "device/window/WindowLoop.h"
#include "engine/core/Runtime.h"
#include "game/assembly/Game.h"

namespace devicetest {

// Before SDL starts: no display, no sound card, unless the test chose otherwise.
void useHeadlessDrivers();

// A component that runs the test's script: script[n]() in frame n (runtime frame count),
// and counts its action and quit calls.
class scripted : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();
    void eachFrame() override;
    void onQuit() override { ++quits; }
    void Pressed() { ++presses; }

    static std::map<std::uint64_t, std::function<void(engine::Runtime&)>> script;
    static int presses;
    static int quits;
    static void reset();
};

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first
    bool load(const std::string& path);
    const unsigned char* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

class WindowGame {
public:
    WindowGame();
    ~WindowGame();
    // Opens the window and loads the fixture scene (tests/fixtures/RELATIVE); false on failure.
    bool start(const std::string& fixture, device::WindowOptions options);
    // Opens the window on the game's own scenes (assets/scenes) and loads SCENE.
    bool startGame(const std::string& scene, device::WindowOptions options);
    // Opens the window on a level scene of the game (assets/scenes) with the game's classes
    // and an object running the `scripted` script added to it.
    bool startLevel(int level, device::WindowOptions options);
    // The same for any scene of the game: its FILE in assets/scenes, loaded as NAME.
    bool startScripted(const std::string& name, const std::string& file, device::WindowOptions options);
    int run() { return device::runWindow(window, *runtime, options); }

    std::string folder;
    game::Game assembly;
    engine::Log& log;
    engine::Settings& settings;
    device::WindowOptions options;
    device::Window window{log};
    engine::Runtime* runtime = nullptr;
    std::string error;

private:
    bool open(device::WindowOptions chosen);
    bool load(const std::string& scene);
};

}  // namespace devicetest
