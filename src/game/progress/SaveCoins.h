#pragma once
// SaveCoins: the coins save file, written from a gameCoins.
#include <optional>
#include <string>

#include "game/progress/DataCoins.h"
#include "game/progress/SaveFile.h"

namespace game {

class SaveCoins {
public:
    static constexpr const char* fileName = "/cg86yTJv27bUqL6H.dat";

    static std::string path(engine::Platform& runtime) { return saveFile::path(runtime, fileName); }

    // The record is complete before the file is touched: a component array shorter than the
    // record's throws std::out_of_range and the file keeps its content.
    template <class C>
    static void SavePlayer(C& saveCoins) {
        DataCoins record;
        for (std::size_t i = 0; i < record.buysprite.size(); ++i) record.buysprite[i] = saveCoins.buysprite.at(i);
        record.playerCoins = saveCoins.playerCoins;
        for (std::size_t i = 0; i < record.alreadyPlayed.size(); ++i) record.alreadyPlayed[i] = saveCoins.alreadyPlayed.at(i);
        record.multiplicate = saveCoins.multiplicate;
        saveFile::save(saveCoins.runtime(), path(saveCoins.runtime()), record);
    }

    // Nothing when the file is absent (logs "Error 404 in " + path).
    static std::optional<DataCoins> LoadPlayer(engine::Platform& runtime);
};

}  // namespace game
