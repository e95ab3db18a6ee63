/*
 * Starts the game on a fresh temporary data folder, loads scenes into it on request, and at the
 * end stops the game before deleting the folder.
 */
#include "autopilot/HeadlessGame.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace autopilot {

namespace {

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dropshaft-autopilot-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so `pattern` then holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder in " + pattern);
    return pattern;
}

}  // namespace

HeadlessGame::HeadlessGame(const engine::SceneCatalog& catalog)
    : dataDir_(makeTemporaryFolder()), game_({dataDir_, "", false}, catalog) {
    game_.start(device_.services());
}

HeadlessGame::~HeadlessGame() {
    game_.stop();
    std::error_code ignored;
    // The error_code overload does not throw on file errors, which matters in a destructor.
    std::filesystem::remove_all(dataDir_, ignored);
}

bool HeadlessGame::load(const std::string& scene, std::string* error) {
    if (runtime().loadSceneNow(scene)) return true;
    *error = log().lines().empty() ? "cannot load \"" + scene + "\"" : log().lines().back().text;
    return false;
}

}  // namespace autopilot
