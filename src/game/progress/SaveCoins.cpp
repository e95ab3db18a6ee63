/*
 * Decodes the coins file into the record that gameCoins::CallPlayerCoins copies into the wallet.
 */
#include "game/progress/SaveCoins.h"

namespace game {

std::optional<DataCoins> SaveCoins::LoadPlayer(engine::Platform& runtime) {
    return saveFile::load<DataCoins>(runtime, path(runtime), saveFile::Absent::Logged);
}

}  // namespace game
