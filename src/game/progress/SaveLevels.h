#pragma once
// SaveLevels: the levels save file, written from a levels.
#include <optional>
#include <string>

#include "game/progress/DataLevels.h"
#include "game/progress/SaveFile.h"

namespace game {

class SaveLevels {
public:
    static constexpr const char* fileName = "/pa49YNaux4ZBHapT.save";

    static std::string path(engine::Platform& runtime) { return saveFile::path(runtime, fileName); }

    // The record is complete before the file is touched: a component array shorter than the
    // record's throws std::out_of_range and the file keeps its content.
    template <class C>
    static void SavePlayer(C& saveLevels) {
        DataLevels record;
        record.playerLevelNow = saveLevels.playerLevelNow;
        for (std::size_t i = 0; i < record.levelCompleted.size(); ++i) record.levelCompleted[i] = saveLevels.levelCompleted.at(i);
        saveFile::save(saveLevels.runtime(), path(saveLevels.runtime()), record);
    }

    // Nothing when the file is absent (logs "Error 404 in " + path).
    static std::optional<DataLevels> LoadPlayer(engine::Platform& runtime);
};

}  // namespace game
