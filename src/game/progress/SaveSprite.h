#pragma once
// SaveSprite: the sprite save file, written from a playerSprite.
#include <optional>
#include <string>

#include "game/progress/DataSprite.h"
#include "game/progress/SaveFile.h"

namespace game {

class SaveSprite {
public:
    static constexpr const char* fileName = "/ggr8d93UF.ski";

    static std::string path(engine::Platform& runtime) { return saveFile::path(runtime, fileName); }

    // The record is complete before the file is touched: a component array shorter than the
    // record's throws std::out_of_range and the file keeps its content.
    template <class C>
    static void SavePlayer(C& saveSprite) {
        DataSprite record;
        for (std::size_t i = 0; i < record.selectedSprite.size(); ++i) record.selectedSprite[i] = saveSprite.selectedSprite.at(i);
        saveFile::save(saveSprite.runtime(), path(saveSprite.runtime()), record);
    }

    // Nothing, and no log line, when the file is absent.
    static std::optional<DataSprite> LoadPlayer(engine::Platform& runtime);
};

}  // namespace game
