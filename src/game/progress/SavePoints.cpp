/*
 * Decodes the points file for points::CallPlayerPoints, which replaces the scene's best scores.
 */
#include "game/progress/SavePoints.h"

namespace game {

std::optional<DataPoints> SavePoints::LoadPlayer(engine::Platform& runtime) {
    return saveFile::load<DataPoints>(runtime, path(runtime), saveFile::Absent::Logged);
}

}  // namespace game
