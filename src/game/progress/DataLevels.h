#pragma once
// The levels save record: the level reached and which levels are completed.
#include <array>
#include <tuple>

#include "game/progress/RecordLayout.h"

namespace game {

struct DataLevels {
    int playerLevelNow = 0;
    std::array<bool, 50> levelCompleted{};
};

template <>
struct RecordLayout<DataLevels> {
    static constexpr std::string_view className = "DataLevels";
    static constexpr auto fields = std::make_tuple(recordField("playerLevelNow", &DataLevels::playerLevelNow),
                                                   recordField("levelCompleted", &DataLevels::levelCompleted));
};

}  // namespace game
