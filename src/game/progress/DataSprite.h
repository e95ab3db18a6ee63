#pragma once
// The sprite save record: entry i set = sprite i is the chosen one.
#include <array>
#include <tuple>

#include "game/progress/RecordLayout.h"

namespace game {

struct DataSprite {
    std::array<bool, 26> selectedSprite{};
};

template <>
struct RecordLayout<DataSprite> {
    static constexpr std::string_view className = "DataSprite";
    static constexpr auto fields = std::make_tuple(recordField("selectedSprite", &DataSprite::selectedSprite));
};

}  // namespace game
