#include "engine/scene/ClassInfo.h"
#include "game/progress/levels.h"

namespace game {

// The progress classes known to scene files, one line each: registry.add(cls::classInfo());
void registerProgressClasses(engine::ClassRegistry& registry) {
    registry.add(levels::classInfo());
}

}  // namespace game
