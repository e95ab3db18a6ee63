// Frames per second and draw calls of the window device under the software renderer
// (SDL's offscreen driver on Mesa): a generated level with hundreds of obstacles, and the
// heaviest level of the game when its scenes are present.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "device/Device.h"
#include "device/Window.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "engine/scene/SceneCatalog.h"
#include "game/frame/Registry.h"
#include "support/Harness.h"

namespace {

// A shaft 10 x 10 across and 500 high with obstacles every few units, in five materials and
// four shapes, fragments, the camera above the ball and a level's worth of UI.
std::string generatedLevel() {
    const char* shapes[] = {"box", "cylinder", "capsule", "sphere"};
    std::ostringstream s;
    s << R"({ "format": 1, "scene": "Bench level", "materials": {)";
    for (int m = 0; m < 5; ++m)
        s << (m ? "," : "") << "\"m" << m << "\": {\"color\": [" << 0.2 * m << ", 0.5, " << 1 - 0.2 * m << ", 1]}";
    s << R"(}, "objects": [
      { "id": 1, "name": "Main Camera", "transform": { "position": [0, 455.5, 0], "rotation": [90, 0, 0] }, "camera": {} },
      { "id": 2, "name": "Player", "transform": { "position": [0, 450, 0] }, "mesh": { "shape": "sphere", "material": "m0" } },
      { "id": 3, "name": "Points", "ui": { "anchor": "top", "rect": [0, -80, 600, 100] }, "text": { "text": "Points: 123", "size": 60 } },
      { "id": 4, "name": "Joystick", "ui": { "anchor": "bottom", "rect": [0, 300, 400, 400] }, "joystick": {} },
      { "id": 5, "name": "Jump", "ui": { "anchor": "bottom-right", "rect": [-150, 150, 200, 200] }, "image": {}, "button": {} })";
    int id = 10;
    for (int k = 0; k < 4; ++k)
        s << ", { \"id\": " << id++ << ", \"name\": \"Wall\", \"transform\": { \"position\": ["
          << (k == 0 ? 5.5 : k == 1 ? -5.5 : 0) << ", 250, " << (k == 2 ? 5.5 : k == 3 ? -5.5 : 0)
          << "], \"scale\": [" << (k < 2 ? 1 : 12) << ", 500, " << (k < 2 ? 12 : 1)
          << "] }, \"mesh\": { \"shape\": \"box\", \"material\": \"m4\" } }";
    for (int i = 0; i < 400; ++i)
        s << ", { \"id\": " << id++ << ", \"name\": \"Obstacle\", \"tag\": \"Obstacle\", \"transform\": { \"position\": ["
          << (i % 7) - 3 << ", " << 480 - i * 1.2 << ", " << (i % 5) - 2 << "], \"rotation\": [0, " << i * 17
          << ", 0], \"scale\": [3, 0.5, 1] }, \"mesh\": { \"shape\": \"" << shapes[i % 4] << "\", \"material\": \"m"
          << i % 5 << "\" } }";
    for (int i = 0; i < 30; ++i)
        s << ", { \"id\": " << id++ << ", \"name\": \"Fragment\", \"tag\": \"Fragment\", \"transform\": { \"position\": [1, "
          << 470 - i * 15 << ", 1], \"scale\": [0.4, 0.4, 0.4] }, \"mesh\": { \"shape\": \"sphere\", \"material\": \"m1\" } }";
    s << "] }";
    return s.str();
}

void drawFrames(benchmark::State& state, const std::string& sceneName) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string folder = support::tempFolder();
    engine::Log log;
    log.setEcho(false);
    engine::Settings settings(folder, log);
    engine::DataFolder data(folder);
    engine::ClassRegistry classes;
    game::registerClasses(classes);
    engine::SceneCatalog catalog;
    const std::string assets = std::string(DROPSHAFT_SOURCE_DIR) + "/assets";
    if (std::filesystem::exists(assets + "/scenes/catalog.json")) catalog.readCatalog(assets + "/scenes/catalog.json");
    catalog.addText("Bench level", generatedLevel());
    if (!catalog.has(sceneName)) {
        state.SkipWithError(("no scene " + sceneName).c_str());
        return;
    }
    device::WindowOptions options;
    options.assetsDir = assets;
    options.fixedDt = 1.0f / 60.0f;
    options.frames = 30;
    device::WindowPlatform platform(log);
    std::string error;
    if (!platform.open(options, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);  // measure drawing, not the display's refresh
    engine::Runtime runtime({log, settings, data, platform.ads(), platform.browser(), platform.audio()}, classes,
                            catalog);
    if (!runtime.loadSceneNow(sceneName)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        device::runWindow(platform, runtime, options);
        frames += options.frames;
    }
    device::Device& d = platform.device();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = d.scene->drawCalls() + d.painter->drawCalls();
    state.counters["sceneDrawCalls"] = d.scene->drawCalls();
}

void BM_GeneratedLevel(benchmark::State& state) { drawFrames(state, "Bench level"); }
void BM_Level50(benchmark::State& state) { drawFrames(state, "Level 50"); }

}  // namespace

BENCHMARK(BM_GeneratedLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level50)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
