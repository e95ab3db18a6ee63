#pragma once
// The points save record: the points-side 2X uses left and the best total of every level.
// loadNow is always written false; nothing reads it.
#include <array>
#include <tuple>

#include "game/progress/RecordLayout.h"

namespace game {

struct DataPoints {
    int multiplicatePoints = 0;
    bool loadNow = false;
    std::array<int, 50> playerTotalPoints{};
};

template <>
struct RecordLayout<DataPoints> {
    static constexpr std::string_view className = "DataPoints";
    static constexpr auto fields = std::make_tuple(recordField("multiplicatePoints", &DataPoints::multiplicatePoints),
                                                   recordField("loadNow", &DataPoints::loadNow),
                                                   recordField("playerTotalPoints", &DataPoints::playerTotalPoints));
};

}  // namespace game
