// dropshaft: the game in a window, or headless (--headless) for tests, tools and CI.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Version.h"
#include "app/AssetsFolder.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/Files.h"
#include "game/frame/Registry.h"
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
    // The build folder's assets/ (generated textures and sounds beside a link to the scenes)
    // or the installed tree's; never the sources, which lack the textures and sounds.
    if (options.assetsDir.empty()) options.assetsDir = app::defaultAssetsFolder();
    if (options.assetsDir.empty()) {
        std::fprintf(stderr, "dropshaft: no assets beside the program (assets/ or ../share/dropshaft/assets); "
                             "give --assets-dir\n");
        return 1;
    }
    if (options.dataDir.empty()) options.dataDir = engine::DataFolder::defaultPath();
    if (options.configDir.empty()) options.configDir = engine::Settings::defaultFolder();
    std::optional<app::Route> route;
    if (!options.replay.empty()) {
        route = app::readRoute(options.replay, &error);
        if (!route) {
            std::fprintf(stderr, "dropshaft: %s\n", error.c_str());
            return 1;
        }
        // The route replays exactly only at its own frame time.
        options.scene = route->scene;
        options.dt = route->dt;
        options.dtGiven = true;
    }

    engine::Log log;
    engine::DataFolder data(options.dataDir);
    try {
        data.ensure();
        // Two games on one folder would each overwrite the other's progress; a folder that
        // cannot be written plays on with its saves read and none written.
        const auto lock = data.lock(&error);
        if (lock == engine::DataFolder::Lock::InUse) {
            std::fprintf(stderr, "dropshaft: %s\n", error.c_str());
            return 1;
        }
        if (lock == engine::DataFolder::Lock::ReadOnly) log.warning(error);
    } catch (const engine::FileError& e) {
        log.warning(std::string(e.what()) + "; progress will not be saved");
        data.keeper().stopWriting();
    }
    engine::Settings settings(options.configDir, log);
    engine::ClassRegistry classes;
    game::registerClasses(classes);
    engine::SceneCatalog catalog;
    const std::string problem = catalog.readCatalog(options.assetsDir + "/scenes/catalog.json");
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
        engine::ScriptedAds ads;
        engine::RecordingBrowser browser;
        engine::SilentAudio audio;
        engine::Runtime runtime({log, settings, data, ads, browser, audio}, classes, catalog);
        if (!runtime.loadSceneNow(options.scene)) return 1;
        if (route && !app::startReplay(runtime, *route)) return 1;
        // A replay runs its frames and two seconds more, so the run's outcome shows.
        if (route && options.frames == 0) options.frames = static_cast<int>(route->frames.size()) + 120;
        return runHeadless(runtime, options);
    }
#ifdef DROPSHAFT_HAS_DEVICE
    device::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.screenshotPath = options.screenshot;
    window.frames = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
    window.fixedDt = (options.dtGiven || !options.screenshot.empty()) ? options.dt : 0.0f;
    window.assetsDir = options.assetsDir;
    const auto platform = app::WindowModule::create(log, &error);
    if (!platform || !platform->open(window, &error)) {
        std::fprintf(stderr, "dropshaft: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    engine::Runtime runtime({log, settings, data, platform->ads(), platform->browser(), platform->audio()}, classes,
                            catalog);
    if (!runtime.loadSceneNow(options.scene)) return 1;
    if (route && !app::startReplay(runtime, *route)) return 1;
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
