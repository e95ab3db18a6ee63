/*
 * The table takes its fields from Oscillator and leaves dirZ out.
 */
#include "game/obstacles/zpositionObstacle.h"

namespace game {

const engine::ClassInfo& zpositionObstacle::classInfo() {
    static const auto info = describeOscillator("zpositionObstacle").build();
    return info;
}

}  // namespace game
