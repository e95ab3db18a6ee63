/*
 * Builds a headless game on a data folder and a config folder and drives it frame by frame.
 * Construction reads the real catalog when there is one and starts the game; a test then adds
 * scenes, loads one, sets keys, joystick values or presses, and runs frames so that they act. A
 * missing fixture, object or joystick throws, which ends the running test as failed, while a bad
 * catalog is recorded as a failure and construction goes on.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/Joystick.h"

namespace support {

namespace {

// The list is built before the exit handler is registered, so the handler runs before the list is
// destroyed and can still read it. The static flag registers the handler once, however many
// folders are added.
std::vector<std::string>& foldersToRemove() {
    static std::vector<std::string> folders;
    static const bool registered = [] {
        std::atexit([] {
            // The error code keeps remove_all from throwing: an exception leaving an exit handler
            // would terminate the process with the other folders still there.
            std::error_code ignored;
            for (const auto& f : foldersToRemove()) std::filesystem::remove_all(f, ignored);
        });
        return true;
    }();
    (void)registered;
    return folders;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::string fixturePath(const std::string& relative) {
    return std::string(DROPSHAFT_SOURCE_DIR) + "/tests/fixtures/" + relative;
}

std::string tempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dropshaft-test-XXXXXX").string();
    // mkdtemp writes its chosen letters over the X's in place, so from here on pattern is the real
    // path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    foldersToRemove().push_back(pattern);
    return pattern;
}

Harness::Harness() : Harness(tempFolder(), tempFolder()) {}

Harness::Harness(const std::string& dataDir, const std::string& configDir)
    : dataDir_(dataDir),
      configDir_(configDir),
      game_({dataDir, configDir, std::getenv("DROPSHAFT_TEST_ECHO") != nullptr}) {
    const std::string catalog = std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/catalog.json";
    if (std::filesystem::exists(catalog)) {
        const std::string error = game_.readCatalog(catalog);
        if (!error.empty()) ADD_FAILURE() << error;
    }
    // device_ is declared before game_, so it is destroyed after it and outlives the game that
    // uses its services.
    game_.start(device_.services());
}

Harness::~Harness() = default;

void Harness::addSceneFile(const std::string& name, const std::string& fixtureRelativePath) {
    const std::string path = fixturePath(fixtureRelativePath);
    game_.catalog.addText(name, readText(path), path);
}

void Harness::addSceneText(const std::string& name, const std::string& json) { game_.catalog.addText(name, json); }

bool Harness::load(const std::string& sceneName) { return runtime().loadSceneNow(sceneName); }

void Harness::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) runtime().frame(dt);
}

void Harness::hold(const std::string& key) { runtime().input().setKey(key, true); }

void Harness::release(const std::string& key) { runtime().input().setKey(key, false); }

void Harness::joystick(float h, float v) {
    auto stick = runtime().findJoystick();
    if (!stick) throw std::runtime_error("the scene has no active joystick");
    stick->setInput(h, v);
}

void Harness::press(const std::string& objectName) { runtime().press(object(objectName)); }

void Harness::quit() { runtime().quit(); }

engine::GameObject& Harness::object(const std::string& name) {
    engine::GameObject* o = runtime().findAny(name);
    if (!o) throw std::runtime_error("no object named \"" + name + "\"");
    return *o;
}

bool Harness::exists(const std::string& name) const { return game_.runtime().findAny(name) != nullptr; }

}  // namespace support
