#pragma once
// rateus: the rate button. Opens the game's store listing page in the system's browser;
// the store's base address and the package identifier are settings of the build.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class rateus : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    void PressedRateButton();

    // base + "/store/apps/details?id=" + the percent-encoded package identifier, or nullopt
    // when base is not "http://" or "https://" followed by a host (and an optional port).
    static std::optional<std::string> listingAddress(std::string_view base, std::string_view packageId);
};

}  // namespace game
