#include "game/assembly/Game.h"

#include "engine/services/Files.h"
#include "game/assembly/Registry.h"

namespace game {

namespace {

const std::string inMemory;

}  // namespace

Game::Game(GameFolders folders) : Game(folders, catalog) {}

Game::Game(GameFolders folders, const engine::SceneCatalog& shared)
    : data(folders.data), settings(prepared(folders), log), scenes_(shared) {
    registerClasses(classes);
}

const std::string& Game::prepared(const GameFolders& folders) {
    log.setEcho(folders.echoLog);
    if (!folders.makeData) return folders.config;
    try {
        data.ensure();
        // Two games on one folder would each overwrite the other's progress; a folder that
        // cannot be written plays on with its saves read and none written.
        std::string why;
        const auto lock = folders.lockData ? data.lock(&why) : engine::DataFolder::Lock::Held;
        if (lock == engine::DataFolder::Lock::InUse) {
            problem_ = why;
            return inMemory;
        }
        if (lock == engine::DataFolder::Lock::ReadOnly) log.warning(why);
    } catch (const engine::FileError& e) {
        log.warning(std::string(e.what()) + "; progress will not be saved");
        data.keeper().stopWriting();
    }
    return folders.config;
}

Game::~Game() = default;

engine::Runtime& Game::start(engine::DeviceServices device) {
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>(
        engine::Services{log, settings, data, device.ads, device.browser, device.audio}, classes, scenes_);
    return *runtime_;
}

}  // namespace game
