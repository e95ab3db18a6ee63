/*
 * Counts down from the value woken() loads and turns by rate times frame time until stop is set.
 */
#include "game/obstacles/stopObstacle.h"

#include "engine/core/Platform.h"
#include "engine/core/Transform.h"

namespace game {

const engine::ClassInfo& stopObstacle::classInfo() {
    static const auto info = describe("stopObstacle")
        .field("vectorRotate", &stopObstacle::vectorRotate)
        .field("startTime", &stopObstacle::startTime)
        .build();
    return info;
}

void stopObstacle::woken() { countTime = startTime; }

void stopObstacle::move() {
    if (stop) return;
    const float dt = runtime().frameTime();
    countTime -= dt;
    transform().rotate(vectorRotate * dt);
    // Tested after the turn: startTime 1 with 0.4 s frames turns three times, 1.2 s in all.
    if (countTime <= 0) stop = true;
}

}  // namespace game
