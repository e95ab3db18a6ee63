// The window device under the software renderer (SDL's offscreen driver on Mesa), beside
// the bare SDL2 + OpenGL ES program bench/bare_peer.cpp run in the same benchmark: the time
// of one frame with the GPU finished (glFinish) on both sides, for the menu, the heaviest
// level (Level 50, the most renderers) in play, and a generated level with hundreds of
// obstacles; and the first load of the menu in a fresh window beside the later ones.
// Level 50 is played along the autopilot's route, so its frames are of a run in progress
// (left alone, the ball meets the first obstacle and the game-over panel would be timed).
// Each frame figure is checked to be a real picture (the 3D view is drawn, not only the
// clear colour) and printed with its bar: at most 1.2 times the peer's frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include <stb/stb_image.h>
#include <sys/resource.h>

#include "app/ScreenRoles.h"
#include "autopilot/Autopilot.h"
#include "device/Gl.h"
#include "device/window/Window.h"
#include "device/window/WindowLoop.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneCatalog.h"
#include "game/assembly/Game.h"
#include "game/replay/Replay.h"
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

constexpr double frameBar = 1.2;    // the game's frame at most this many times the peer's
constexpr double loadBarMs = 10.0;  // the first menu load in a fresh window, like the later ones

// One frame: its time on the clock, and the processor time the whole process spent on it
// (every thread, the software renderer's too), in milliseconds.
struct Frame {
    double wallMs = 0, processorMs = 0;
};

double processorMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// A frame of the peer, the mean of 300 with the GPU finished each frame; zeros if it did
// not run.
Frame peerFrame() {
    Frame f;
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(BARE_PEER " --frames 300 --finish", "r"), pclose);
    if (!out) return f;
    char line[256];
    while (std::fgets(line, sizeof line, out.get())) {
        if (const char* at = std::strstr(line, "mean_ms=")) f.wallMs = std::atof(at + 8);
        if (const char* at = std::strstr(line, "cpu_ms=")) f.processorMs = std::atof(at + 7);
    }
    return f;
}

// The share of the 3D view's pixels (between the HUD's corners and the joystick) that are
// not the clear colour, in a PNG of the window.
double drawnShare(const std::string& png) {
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    if (!pixels) return 0;
    int drawn = 0, all = 0;
    for (int y = height / 3; y < height * 73 / 100; ++y)
        for (int x = width / 9; x < width * 8 / 9; ++x, ++all) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
            if (std::abs(p[0] - 20) + std::abs(p[1] - 23) + std::abs(p[2] - 31) > 30) ++drawn;
        }
    stbi_image_free(pixels);
    return all ? static_cast<double>(drawn) / all : 0;
}

// The game as the application puts it together, on the game's scenes, the generated
// textures and sounds, and the generated level.
struct WindowedGame {
    WindowedGame() : folder(support::tempFolder()), assembly({folder, folder, false}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        assembly.readCatalog(std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/catalog.json");
        assembly.catalog.addText("Bench level", generatedLevel());
        options.assetsDir = DROPSHAFT_BUILD_ASSETS;
        options.roles = app::screenRoles();
        options.fixedDt = 1.0f / 60.0f;
        options.frames = 1;
    }
    bool open(benchmark::State& state) {
        std::string error;
        if (!std::filesystem::exists(options.assetsDir + "/textures/balls/00.png")) error = "no generated assets";
        else if (!window.open(options, &error)) error = "no window: " + error;
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return false;
        }
        SDL_GL_SetSwapInterval(0);  // measure drawing, not the display's refresh (the peer does the same)
        window.drawing.painter->finishFrames(true);
        runtime = &assembly.start(window.services());
        return true;
    }
    // `frames` frames of `dt` through the window's own loop, the GPU finished each frame.
    void run(int frames, float dt, const std::string& screenshot = "") {
        options.frames = frames;
        options.fixedDt = dt;
        options.screenshotPath = screenshot;
        device::runWindow(window, *runtime, options);
    }
    // The window logs to the game's log, so it goes first: the runtime on it is ended before.
    ~WindowedGame() { assembly.stop(); }

    std::string folder;
    game::Game assembly;
    device::WindowOptions options;
    device::Window window{assembly.log};
    engine::Runtime* runtime = nullptr;
};

constexpr float countdownSeconds = 3.99f;  // the ball waits this long before it falls

// The autopilot's route through a level (the inputs of a run that lands), or nothing.
std::optional<game::Route> routeThrough(benchmark::State& state, const std::string& level) {
    engine::SceneCatalog catalog;
    catalog.readCatalog(std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/catalog.json");
    autopilot::LevelReport proof = autopilot::prove(catalog, level, std::nullopt, {});
    if (!proof.finishable) {
        state.SkipWithError(("no route through " + level + ": " + proof.problem).c_str());
        return std::nullopt;
    }
    return std::move(proof.route);
}

// Times one frame at a time; returns the mean frame (zeros on failure). With a route the
// scene is played along it from its start, through the countdown, at the route's frame time.
Frame drawFrames(benchmark::State& state, const std::string& sceneName, const game::Route* route = nullptr,
                 bool firstRun = false) {
    WindowedGame g;
    if (!firstRun) g.assembly.settings.setInt("firstsprite", 1);  // the ball picker was answered
    if (!g.open(state)) return {};
    if (!g.runtime->loadSceneNow(sceneName)) {
        state.SkipWithError(("the scene " + sceneName + " did not load").c_str());
        return {};
    }
    const float dt = route ? route->dt : 1.0f / 60.0f;
    if (route) {
        if (!game::startReplay(*g.runtime, *route)) {
            state.SkipWithError("the route does not replay");
            return {};
        }
        g.run(static_cast<int>(std::ceil(countdownSeconds / dt)) + 1, dt);
    }
    g.run(3, dt);  // textures loaded, shaders compiled
    // Batches of frames through one run of the loop each (its start and end, with the quit
    // hooks' saves, are not part of a frame); the reported time is one frame's.
    constexpr int batch = 30;
    Frame frame;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double processorAtStart = processorMs();
        g.run(batch, dt);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / batch;
        state.SetIterationTime(wall);
        frame.wallMs += wall * 1e3;
        frame.processorMs += (processorMs() - processorAtStart) / batch;
    }
    frame.wallMs /= static_cast<double>(state.iterations());
    frame.processorMs /= static_cast<double>(state.iterations());
    const std::string shot = g.folder + "/frame.png";
    g.run(1, dt, shot);
    const double drawn = drawnShare(shot);
    if (drawn < 0.9) {
        state.SkipWithError(("the 3D view is not drawn: " + std::to_string(drawn) + " of it").c_str());
        return {};
    }
    if (route && (g.runtime->findActive("GameOverPanel") || g.runtime->findActive("LevelCompletePanel"))) {
        state.SkipWithError("the run ended while it was timed: not a frame in play");
        return {};
    }
    device::Window& d = g.window;
    state.counters["drawCalls"] = d.drawing.scene->drawCalls() + d.drawing.painter->drawCalls();
    state.counters["sceneDrawCalls"] = d.drawing.scene->drawCalls();
    state.counters["drawnShare"] = drawn;
    state.counters["processorMs"] = frame.processorMs;
    return frame;
}

// The frame beside the peer's, with the verdicts on both its clock time and its
// processor time.
void besidePeer(benchmark::State& state, const std::string& sceneName, const game::Route* route = nullptr,
                bool firstRun = false) {
    const Frame frame = drawFrames(state, sceneName, route, firstRun);
    if (frame.wallMs <= 0) return;
    const Frame peer = peerFrame();
    if (peer.wallMs <= 0 || peer.processorMs <= 0) {
        state.SetLabel("the peer did not run: no verdict");
        return;
    }
    const double wall = frame.wallMs / peer.wallMs, processor = frame.processorMs / peer.processorMs;
    state.counters["peerMs"] = peer.wallMs;
    state.counters["peerProcessorMs"] = peer.processorMs;
    char label[256];
    std::snprintf(label, sizeof label,
                  "clock %.2f vs peer %.2f ms = %.2fx: %s; processor %.2f vs peer %.2f ms = %.2fx: %s (bar %.1fx)",
                  frame.wallMs, peer.wallMs, wall, wall <= frameBar ? "met" : "NOT met", frame.processorMs,
                  peer.processorMs, processor, processor <= frameBar ? "met" : "NOT met", frameBar);
    state.SetLabel(label);
}

void BM_Menu(benchmark::State& state) { besidePeer(state, "Menu"); }
// The menu at the very first start, under the first-run ball picker and its veil.
void BM_MenuFirstRun(benchmark::State& state) { besidePeer(state, "Menu", nullptr, true); }
void BM_Level50(benchmark::State& state) {
    if (const auto route = routeThrough(state, "Level 50")) besidePeer(state, "Level 50", &*route);
}
void BM_GeneratedLevel(benchmark::State& state) { drawFrames(state, "Bench level"); }  // no peer: a stress case

// The first load of the menu in a fresh window (what start-up waits for) and a later one.
void BM_MenuLoad(benchmark::State& state) {
    double firstMs = 0, laterMs = 0;
    int laterLoads = 0;
    for (auto _ : state) {
        WindowedGame g;
        if (!g.open(state)) return;
        auto timedLoad = [&] {
            const auto t0 = std::chrono::steady_clock::now();
            g.runtime->loadSceneNow("Menu");
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        };
        firstMs += timedLoad();
        g.run(1, 1.0f / 60.0f);
        for (int i = 0; i < 3; ++i, ++laterLoads) laterMs += timedLoad();
    }
    const double first = firstMs / static_cast<double>(state.iterations()), later = laterMs / laterLoads;
    state.counters["firstLoadMs"] = first;
    state.counters["laterLoadMs"] = later;
    char label[160];
    std::snprintf(label, sizeof label, "first load %.2f ms, later %.2f ms; bar first under %.0f ms: %s", first, later,
                  loadBarMs, first < loadBarMs ? "met" : "NOT met");
    state.SetLabel(label);
}

}  // namespace

BENCHMARK(BM_MenuLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Menu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);
BENCHMARK(BM_MenuFirstRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);
BENCHMARK(BM_Level50)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);
BENCHMARK(BM_GeneratedLevel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

BENCHMARK_MAIN();
