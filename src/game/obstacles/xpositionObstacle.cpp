/*
 * Builds the scene table from Oscillator's three fields and ClassPause's actions.
 */
#include "game/obstacles/xpositionObstacle.h"

namespace game {

const engine::ClassInfo& xpositionObstacle::classInfo() {
    static const auto info = describeOscillator("xpositionObstacle").build();
    return info;
}

}  // namespace game
