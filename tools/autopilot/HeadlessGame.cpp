/*
 * Gives each run a game of its own, with a fresh data folder and a silent log, and deletes that
 * folder when the run ends.
 */
#include "autopilot/HeadlessGame.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "game/frame/Registry.h"

namespace autopilot {

namespace {

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dropshaft-autopilot-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then names the folder created.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder in " + pattern);
    return pattern;
}

}  // namespace

HeadlessGame::HeadlessGame(const engine::SceneCatalog& catalog)
    : dataDir_(makeTemporaryFolder()), settings_("", log_), data_(dataDir_) {
    log_.setEcho(false);
    game::registerClasses(classes_);
    runtime_ = std::make_unique<engine::Runtime>(
        engine::Services{log_, settings_, data_, ads_, browser_, audio_}, classes_, catalog);
}

HeadlessGame::~HeadlessGame() {
    // The runtime goes first, so nothing in it can still use the data folder during removal.
    runtime_.reset();
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ignored);
}

bool HeadlessGame::load(const std::string& scene, std::string* error) {
    if (runtime_->loadSceneNow(scene)) return true;
    *error = log_.lines().empty() ? "cannot load \"" + scene + "\"" : log_.lines().back().text;
    return false;
}

}  // namespace autopilot
