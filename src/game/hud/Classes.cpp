#include "engine/scene/ClassInfo.h"
#include "game/hud/depthGauge.h"

namespace game {

// The level screen's own gauges, one line each: registry.add(cls::classInfo());
void registerHudClasses(engine::ClassRegistry& registry) { registry.add(depthGauge::classInfo()); }

}  // namespace game
