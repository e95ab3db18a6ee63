/*
 * Runs one countdown that first drives the turning and then decides when it resumes: woken() loads
 * the timer, and move() hands each pass to the step that stop selects.
 */
#include "game/obstacles/continousObstacle.h"

#include "engine/core/Platform.h"
#include "engine/core/Transform.h"

namespace game {

const engine::ClassInfo& continousObstacle::classInfo() {
    static const auto info = describe("continousObstacle")
        .field("vectorRotate", &continousObstacle::vectorRotate)
        .field("startTime", &continousObstacle::startTime)
        .field("intervalTime", &continousObstacle::intervalTime)
        .build();
    return info;
}

void continousObstacle::woken() { countTime = startTime; }

void continousObstacle::move() {
    const float dt = runtime().frameTime();
    for (int pass = 0; pass < passesPerFrame; ++pass) {
        if (!stop) runningStep(dt);
        // Also in the pass whose running step has just stopped it.
        if (stop) haltedStep(dt);
    }
}

void continousObstacle::runningStep(float dt) {
    countTime -= dt;
    transform().rotate(vectorRotate * dt);
    if (countTime <= 0) stop = true;
}

// With startTime 2, intervalTime -1 and 0.5 s frames, the second frame stops at 0 and falls to
// -0.5; the third reaches -1, still halted, then -1.5 and turns.
void continousObstacle::haltedStep(float dt) {
    countTime -= dt;
    if (intervalTime > countTime) transform().rotate(vectorRotate * dt);
}

}  // namespace game
