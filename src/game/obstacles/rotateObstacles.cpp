/*
 * Turns by a per-second rate times the frame time, so the speed is the same at any frame rate;
 * ClassPause calls move().
 */
#include "game/obstacles/rotateObstacles.h"

#include "engine/core/Platform.h"
#include "engine/core/Transform.h"

namespace game {

const engine::ClassInfo& rotateObstacles::classInfo() {
    static const auto info = describe("rotateObstacles")
        .field("vetorGiratorio", &rotateObstacles::vetorGiratorio)
        .build();
    return info;
}

void rotateObstacles::move() { transform().rotate(vetorGiratorio * runtime().frameTime()); }

}  // namespace game
