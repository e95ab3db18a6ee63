#pragma once
// The game assembled: what one running game owns, made in this order and ended in the
// reverse one. The log first (every part reports to it), the data folder (made, and locked
// when asked, before anything else touches the folders) and the settings,
// the class registry with every game class, the scene catalog (its own, or one shared by
// many games), and last the runtime on the services of a device, which the caller owns and
// keeps open while the runtime lives: a device made after the game (one that logs to the
// game's log) is closed only after stop().
//
//   game::Game game({dataDir, configDir});
//   game.readCatalog(assetsDir + "/scenes/catalog.json");
//   device::Headless screen;  // or the window, or the browser
//   game.start(screen.services()).loadSceneNow(game::scenes::Menu);
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/DataFolder.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

namespace game {

struct GameFolders {
    std::string data;         // the save files
    std::string config;       // the settings file; empty: settings kept in memory only
    bool echoLog = true;      // log lines also go to standard error
    // A player's game: the data folder is made (a warning when it cannot be: progress is
    // not saved) and, with lockData, locked, for two games on one folder would each
    // overwrite the other's progress.
    bool makeData = false;
    bool lockData = false;
};

class Game {
public:
    explicit Game(GameFolders folders);
    // A game on a catalog shared with other games, which outlives it.
    Game(GameFolders folders, const engine::SceneCatalog& shared);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Why the game cannot run (the data folder is another game's); empty when it can. The
    // folders are then left as they were and the settings kept in memory.
    const std::string& problem() const { return problem_; }
    // The scenes of a catalog file; empty, or the problem that kept them from being read.
    std::string readCatalog(const std::string& path) { return catalog.readCatalog(path); }
    // A new runtime on the device's services, ending the one started before (its quit hooks
    // are the caller's to run).
    engine::Runtime& start(engine::DeviceServices device);
    // Ends the runtime (the quit hooks are the caller's to run).
    void stop() { runtime_.reset(); }
    engine::Runtime& runtime() { return *runtime_; }
    const engine::Runtime& runtime() const { return *runtime_; }

    engine::Log log;
    engine::DataFolder data;

private:
    const std::string& prepared(const GameFolders& folders);
    std::string problem_;

public:
    engine::Settings settings;
    engine::ClassRegistry classes;
    engine::SceneCatalog catalog;

private:
    const engine::SceneCatalog& scenes_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace game
