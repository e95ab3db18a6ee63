#pragma once
// The ads save record: the crashes counted towards the next advertisement.
#include <tuple>

#include "game/progress/RecordLayout.h"

namespace game {

struct DataAds {
    int numAnuncio = 0;
};

template <>
struct RecordLayout<DataAds> {
    static constexpr std::string_view className = "DataAds";
    static constexpr auto fields = std::make_tuple(recordField("numAnuncio", &DataAds::numAnuncio));
};

}  // namespace game
