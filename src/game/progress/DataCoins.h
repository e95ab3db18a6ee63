#pragma once
// The coins save record: sprites bought, the wallet, levels whose coins were paid out, and
// the coin-side 2X uses left. loadNow is always written false; nothing reads it.
#include <array>
#include <tuple>

#include "game/progress/RecordLayout.h"

namespace game {

struct DataCoins {
    std::array<bool, 18> buysprite{};
    int playerCoins = 0;
    std::array<bool, 50> alreadyPlayed{};
    int multiplicate = 0;
    bool loadNow = false;
};

template <>
struct RecordLayout<DataCoins> {
    static constexpr std::string_view className = "DataCoins";
    static constexpr auto fields = std::make_tuple(recordField("buysprite", &DataCoins::buysprite),
                                                   recordField("playerCoins", &DataCoins::playerCoins),
                                                   recordField("alreadyPlayed", &DataCoins::alreadyPlayed),
                                                   recordField("multiplicate", &DataCoins::multiplicate),
                                                   recordField("loadNow", &DataCoins::loadNow));
};

}  // namespace game
