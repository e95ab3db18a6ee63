#include "engine/scene/ClassInfo.h"
#include "game/ads/Adcaller.h"

namespace game {

// The ads classes known to scene files, one line each: registry.add(cls::classInfo());
void registerAdClasses(engine::ClassRegistry& registry) {
    registry.add(Adcaller::classInfo());
}

}  // namespace game
