#include "engine/scene/ClassInfo.h"

namespace game {

// The ads classes known to scene files, one line each: registry.add(cls::classInfo());
void registerAdClasses(engine::ClassRegistry& registry) {
    (void)registry;
}

}  // namespace game
