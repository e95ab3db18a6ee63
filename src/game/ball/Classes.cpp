#include "engine/scene/ClassInfo.h"

namespace game {

// The ball classes known to scene files, one line each: registry.add(cls::classInfo());
void registerBallClasses(engine::ClassRegistry& registry) {
    (void)registry;
}

}  // namespace game
