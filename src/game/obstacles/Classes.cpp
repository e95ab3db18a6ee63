#include "engine/scene/ClassInfo.h"

namespace game {

// The obstacles classes known to scene files, one line each: registry.add(cls::classInfo());
void registerObstacleClasses(engine::ClassRegistry& registry) {
    (void)registry;
}

}  // namespace game
