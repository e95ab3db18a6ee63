// dropshaft: the game in a window, or headless (--headless) for tests, tools and CI.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Version.h"
#include "app/AssetsFolder.h"
#include "app/Options.h"
#include "app/ProgressCommands.h"
#include "device/headless/Headless.h"
#include "game/assembly/Game.h"
#include "game/replay/Replay.h"
#ifdef DROPSHAFT_HAS_DEVICE
#include "app/WindowModule.h"
#endif

namespace {

int runHeadless(engine::Runtime& runtime, const app::Options& options) {
    const int frames = options.frames > 0 ? options.frames : 600;
    for (int i = 0; i < frames; ++i) runtime.frame(options.dt);
    runtime.quit();
    runtime.log().info("headless run of \"" + runtime.activeSceneName() + "\" ended after " +
                       std::to_string(frames) + " frames");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (dropshaft::printedVersion(argc, argv, "dropshaft")) return 0;
    std::string error;
    const auto parsed = app::parseOptions(argc, argv, &error);
    if (!parsed) {
        std::fprintf(stderr, "dropshaft: %s\n%s", error.c_str(), app::usage());
        return 2;
    }
    app::Options options = *parsed;
    if (options.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    if (options.dataDir.empty()) options.dataDir = engine::DataFolder::defaultPath();
    if (options.configDir.empty()) options.configDir = engine::Settings::defaultFolder();
    if (!options.exportProgress.empty()) return app::exportProgress(options);
    if (!options.importProgress.empty()) return app::importProgress(options);
    // The build folder's assets/ (generated textures and sounds beside a link to the scenes)
    // or the installed tree's; never the sources, which lack the textures and sounds.
    if (options.assetsDir.empty()) options.assetsDir = app::defaultAssetsFolder();
    if (options.assetsDir.empty()) {
        std::fprintf(stderr, "dropshaft: no assets beside the program (assets/ or ../share/dropshaft/assets); "
                             "give --assets-dir\n");
        return 1;
    }
    std::optional<game::Route> route;
    if (!options.replay.empty()) {
        route = game::readRoute(options.replay, &error);
        if (!route) {
            std::fprintf(stderr, "dropshaft: %s\n", error.c_str());
            return 1;
        }
        // The route replays exactly only at its own frame time.
        options.scene = route->scene;
        options.dt = route->dt;
        options.dtGiven = true;
    }

    device::Headless headless;  // made first: the runtime on it ends before it
    game::Game game({.data = options.dataDir, .config = options.configDir, .makeData = true, .lockData = true});
    if (!game.problem().empty()) {
        std::fprintf(stderr, "dropshaft: %s\n", game.problem().c_str());
        return 1;
    }
    engine::SceneCatalog& catalog = game.catalog;
    const std::string problem = game.readCatalog(options.assetsDir + "/scenes/catalog.json");
    if (!problem.empty() && options.sceneFile.empty()) {
        std::fprintf(stderr, "dropshaft: %s\n", problem.c_str());
        return 1;
    }
    if (!options.sceneFile.empty()) {
        catalog.addFile(options.sceneFile, options.sceneFile);
        options.scene = options.sceneFile;
    }
    if (!catalog.has(options.scene)) {
        std::fprintf(stderr, "dropshaft: no scene \"%s\" in the catalog\n", options.scene.c_str());
        return 1;
    }

    if (options.headless) {
        engine::Runtime& runtime = game.start(headless.services());
        if (!runtime.loadSceneNow(options.scene)) return 1;
        if (route && !game::startReplay(runtime, *route)) return 1;
        // A replay runs its frames and two seconds more, so the run's outcome shows.
        if (route && options.frames == 0) options.frames = static_cast<int>(route->frames.size()) + 120;
        return runHeadless(runtime, options);
    }
#ifdef DROPSHAFT_HAS_DEVICE
    device::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.settings = &game.settings;
    window.screenshotPath = options.screenshot;
    window.frames = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
    window.fixedDt = (options.dtGiven || !options.screenshot.empty()) ? options.dt : 0.0f;
    window.assetsDir = options.assetsDir;
    const auto platform = app::WindowModule::create(game.log, &error);
    if (!platform || !platform->open(window, &error)) {
        std::fprintf(stderr, "dropshaft: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    // The window logs to the game's log, so it goes first: the runtime on it is ended before.
    engine::Runtime& runtime = game.start(platform->services());
    if (!runtime.loadSceneNow(options.scene) || (route && !game::startReplay(runtime, *route))) {
        game.stop();
        return 1;
    }
    const int status = platform->run(runtime, window);
    // The quit hooks have run and saved. Every save and the settings were written whole,
    // flushed to disk and closed as they were made, and the data folder's lock goes with the
    // process: nothing is left to write. Ending here skips tearing down the mixer (which
    // waits for its device's last buffer), the GL context and SDL, which the system does
    // anyway when the process ends.
    std::fflush(nullptr);
    std::_Exit(status);
#else
    std::fprintf(stderr, "dropshaft: built without the window device; use --headless\n");
    return 2;
#endif
}
