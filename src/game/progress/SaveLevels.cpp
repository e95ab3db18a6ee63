/*
 * Decodes the levels file into the record that levels::CallPlayerLevels copies into its component.
 */
#include "game/progress/SaveLevels.h"

namespace game {

std::optional<DataLevels> SaveLevels::LoadPlayer(engine::Platform& runtime) {
    return saveFile::load<DataLevels>(runtime, path(runtime), saveFile::Absent::Logged);
}

}  // namespace game
