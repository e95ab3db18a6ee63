/*
 * Puts a whole game on a window for a test and lets the test act inside its frames. A start call
 * registers a scene in the catalog, then opens the window, starts the runtime on its services and
 * loads the scene; a false return leaves the reason in `error`. Tests fill the static script
 * between start and run, and read screenshots back through Image.
 */
#include "WindowGame.h"

#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/ScreenRoles.h"
#include "support/Harness.h"

namespace devicetest {

void useHeadlessDrivers() {
    // The final 0 keeps a value already set, so the "disk" audio driver a fixture chose beforehand
    // survives the call from open().
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

std::map<std::uint64_t, std::function<void(engine::Runtime&)>> scripted::script;
int scripted::presses = 0;
int scripted::quits = 0;

const engine::ClassInfo& scripted::classInfo() {
    static const auto info = engine::ClassBuilder<scripted>("scripted").action("Pressed", &scripted::Pressed).build();
    return info;
}

void scripted::eachFrame() {
    // The test drives the runtime the component runs in, which game code cannot reach.
    auto& host = static_cast<engine::Runtime&>(runtime());
    // Looked up with find, so a frame without an entry does nothing and adds none to the map.
    const auto it = script.find(host.frameCount());
    if (it != script.end()) it->second(host);
}

void scripted::reset() {
    script.clear();
    presses = 0;
    quits = 0;
}

bool Image::load(const std::string& path) {
    int channels = 0;
    // Image::at counts rows from the top, so the flip, a global stb setting, must be off.
    stbi_set_flip_vertically_on_load(0);
    // Asking for 4 channels gives RGBA whatever the file holds, which the stride of 4 relies on.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return false;
    rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

WindowGame::WindowGame()
    : folder(support::tempFolder()),
      assembly({folder, folder, std::getenv("DROPSHAFT_TEST_ECHO") != nullptr}),
      log(assembly.log),
      settings(assembly.settings) {
    assembly.classes.add(scripted::classInfo());
    // The script and counters are static and would otherwise carry over from the previous game in
    // the process.
    scripted::reset();
}

// The window logs to the game's log, so it goes first: the runtime on it is ended before.
WindowGame::~WindowGame() { assembly.stop(); }

bool WindowGame::open(device::WindowOptions chosen) {
    useHeadlessDrivers();
    options = std::move(chosen);
    // Tests can put their own assets here before starting, as the audio tests do with a tone.
    if (options.assetsDir.empty()) options.assetsDir = folder + "/assets";
    options.roles = app::screenRoles();
    if (!window.open(options, &error)) return false;
    runtime = &assembly.start(window.services());
    return true;
}

bool WindowGame::load(const std::string& scene) {
    if (runtime->loadSceneNow(scene)) return true;
    error = "the scene " + scene + " did not load";
    return false;
}

bool WindowGame::start(const std::string& fixture, device::WindowOptions chosen) {
    assembly.catalog.addFile("Fixture", support::fixturePath(fixture));
    return open(std::move(chosen)) && load("Fixture");
}

bool WindowGame::startGame(const std::string& scene, device::WindowOptions chosen) {
    const std::string problem = assembly.readCatalog(std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/catalog.json");
    if (!problem.empty()) {
        error = problem;
        return false;
    }
    return open(std::move(chosen)) && load(scene);
}

bool WindowGame::startLevel(int level, device::WindowOptions chosen) {
    char file[32];
    // Level 7 reads level07.json but is loaded as "Level 7".
    std::snprintf(file, sizeof file, "level%02d.json", level);
    return startScripted("Level " + std::to_string(level), file, std::move(chosen));
}

bool WindowGame::startScripted(const std::string& name, const std::string& file, device::WindowOptions chosen) {
    const std::string path = std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/" + file;
    std::ifstream in(path);
    // With exceptions off, a missing or malformed file comes back discarded.
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) {
        error = "cannot read " + path;
        return false;
    }
    scene["objects"].push_back({{"id", 1000000}, {"name", "Script"}, {"components", {{{"class", "scripted"}}}}});
    assembly.catalog.addText(name, scene.dump());
    return open(std::move(chosen)) && load(name);
}

}  // namespace devicetest
