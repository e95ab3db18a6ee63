#pragma once
// SavePoints: the points save file, written from a points.
#include <optional>
#include <string>

#include "game/progress/DataPoints.h"
#include "game/progress/SaveFile.h"

namespace game {

class SavePoints {
public:
    static constexpr const char* fileName = "/EfXsttbF4ywZj98K.save";

    static std::string path(engine::Platform& runtime) { return saveFile::path(runtime, fileName); }

    // The record is complete before the file is touched: a component array shorter than the
    // record's throws std::out_of_range and the file keeps its content.
    template <class C>
    static void SavePlayer(C& savePoints) {
        DataPoints record;
        record.multiplicatePoints = savePoints.multiplicatePoints;
        for (std::size_t i = 0; i < record.playerTotalPoints.size(); ++i) record.playerTotalPoints[i] = savePoints.playerTotalPoints.at(i);
        saveFile::save(savePoints.runtime(), path(savePoints.runtime()), record);
    }

    // Nothing when the file is absent (logs "Error 404 in " + path).
    static std::optional<DataPoints> LoadPlayer(engine::Platform& runtime);
};

}  // namespace game
