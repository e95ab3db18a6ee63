/*
 * Fixes the sprite path and record type for the shared loader; its exceptions pass through.
 */
#include "game/progress/SaveSprite.h"

namespace game {

std::optional<DataSprite> SaveSprite::LoadPlayer(engine::Platform& runtime) {
    return saveFile::load<DataSprite>(runtime, path(runtime), saveFile::Absent::Silent);
}

}  // namespace game
