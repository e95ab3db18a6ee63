#include "engine/scene/ClassInfo.h"
#include "game/scoring/gameCoins.h"
#include "game/scoring/points.h"

namespace game {

// The scoring classes known to scene files, one line each: registry.add(cls::classInfo());
void registerScoringClasses(engine::ClassRegistry& registry) {
    registry.add(points::classInfo());
    registry.add(gameCoins::classInfo());
}

}  // namespace game
