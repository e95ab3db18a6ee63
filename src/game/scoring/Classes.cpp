#include "engine/scene/ClassInfo.h"

namespace game {

// The scoring classes known to scene files, one line each: registry.add(cls::classInfo());
void registerScoringClasses(engine::ClassRegistry& registry) {
    (void)registry;
}

}  // namespace game
