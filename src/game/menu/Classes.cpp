#include "engine/scene/ClassInfo.h"

namespace game {

// The menu classes known to scene files, one line each: registry.add(cls::classInfo());
void registerMenuClasses(engine::ClassRegistry& registry) {
    (void)registry;
}

}  // namespace game
