#pragma once
// The progress file on a data folder and a config folder: what `dropshaft --export-progress`
// and `--import-progress` do, and the browser page's Export and Import. The engine's file
// services only, so both the desktop game and the page build it.
#include <string>
#include <vector>

#include "game/progress/ProgressFile.h"

namespace app {

// The saves of the data folder and the player's settings of the config folder. Throws
// std::runtime_error (one line) when a save there cannot be read or does not load.
game::progress::Progress gatherProgress(const std::string& dataDir, const std::string& configDir,
                                        const std::string& date);

// Makes the folders hold the progress: its saves (a save it does not hold is removed) and
// the player's settings (a key it does not hold reads 0; other keys stay). Every file that
// changes is first kept aside as the game keeps a file that failed to load (NAME.bad); the
// lines returned say which. Throws std::runtime_error (one line) when a file cannot be read
// or kept aside, before anything is changed, or when a write fails. Takes no lock: the
// caller makes sure no game plays on the folders.
std::vector<std::string> applyProgress(const game::progress::Progress& progress, const std::string& dataDir,
                                       const std::string& configDir);

}  // namespace app
