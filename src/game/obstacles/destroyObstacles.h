#pragma once
// destroyObstacles: removes its own object once it is more than 2 units above the ball,
// so what the falling ball has left behind leaves the scene. Without an active object
// named "Player" it does nothing.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class destroyObstacles : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    void eachFrame() override;

private:
    static constexpr float heightAboveBall = 2.0f;
    const engine::GameObject* ball = nullptr;  // internal: the last lookup of "Player"
    std::uint64_t ballVersion = ~std::uint64_t{0};  // internal: the lookup version it was made at
};

}  // namespace game
