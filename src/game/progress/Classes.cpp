#include "engine/scene/ClassInfo.h"

namespace game {

// The progress classes known to scene files, one line each: registry.add(cls::classInfo());
void registerProgressClasses(engine::ClassRegistry& registry) {
    (void)registry;
}

}  // namespace game
