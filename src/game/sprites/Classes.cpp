#include "engine/scene/ClassInfo.h"

namespace game {

// The sprites classes known to scene files, one line each: registry.add(cls::classInfo());
void registerSpriteClasses(engine::ClassRegistry& registry) {
    (void)registry;
}

}  // namespace game
