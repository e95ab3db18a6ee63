#include "engine/scene/ClassInfo.h"
#include "game/ball/TestControl.h"
#include "game/ball/player.h"

namespace game {

// The ball classes known to scene files, one line each: registry.add(cls::classInfo());
void registerBallClasses(engine::ClassRegistry& registry) {
    registry.add(player::classInfo());
    registry.add(TestControl::classInfo());
}

}  // namespace game
