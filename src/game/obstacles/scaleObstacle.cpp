/*
 * Resizes by a rate times the frame time: started() loads the timer, and each set flag clears once
 * its own resize() call finds the timer spent.
 */
#include "game/obstacles/scaleObstacle.h"

#include "engine/core/Platform.h"
#include "engine/core/Transform.h"

namespace game {

const engine::ClassInfo& scaleObstacle::classInfo() {
    static const auto info = describe("scaleObstacle")
        .field("scaleObs", &scaleObstacle::scaleObs)
        .field("startTime", &scaleObstacle::startTime)
        .field("increase", &scaleObstacle::increase)
        .field("decrease", &scaleObstacle::decrease)
        .build();
    return info;
}

void scaleObstacle::started() { countTime = startTime; }

void scaleObstacle::move() {
    const float dt = runtime().frameTime();
    // With both flags, startTime 1 and 0.25 s frames, shrinking ends in frame two at 0, and growth
    // ends one step later in frame three.
    if (increase && resize(dt, scaleObs * dt)) increase = false;
    if (decrease && resize(dt, -(scaleObs * dt))) decrease = false;
}

bool scaleObstacle::resize(float dt, engine::Vec3 change) {
    countTime -= dt;
    transform().setLocalScale(transform().localScale() + change);
    return countTime <= 0;
}

}  // namespace game
