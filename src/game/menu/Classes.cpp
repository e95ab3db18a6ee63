#include "engine/scene/ClassInfo.h"
#include "game/menu/dontDestroyMusic.h"
#include "game/menu/main.h"
#include "game/menu/rateus.h"
#include "game/menu/settings.h"

namespace game {

// The menu classes known to scene files, one line each: registry.add(cls::classInfo());
void registerMenuClasses(engine::ClassRegistry& registry) {
    registry.add(main::classInfo());
    registry.add(settings::classInfo());
    registry.add(dontDestroyMusic::classInfo());
    registry.add(rateus::classInfo());
}

}  // namespace game
