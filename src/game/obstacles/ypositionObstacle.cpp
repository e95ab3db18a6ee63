/*
 * Adds no fields of its own to the table; dirY stays outside it.
 */
#include "game/obstacles/ypositionObstacle.h"

namespace game {

const engine::ClassInfo& ypositionObstacle::classInfo() {
    static const auto info = describeOscillator("ypositionObstacle").build();
    return info;
}

}  // namespace game
