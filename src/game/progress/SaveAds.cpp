/*
 * Fixes the ads path and record type for the shared loader; its exceptions reach the caller.
 */
#include "game/progress/SaveAds.h"

namespace game {

std::optional<DataAds> SaveAds::LoadPlayer(engine::Platform& runtime) {
    return saveFile::load<DataAds>(runtime, path(runtime), saveFile::Absent::Silent);
}

}  // namespace game
