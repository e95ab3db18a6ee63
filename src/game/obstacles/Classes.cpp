/*
 * Enters the nine obstacle classes in the registry through their classInfo() tables. Each table is
 * a function-local static, built on the first call and the same object on later ones, so the
 * references passed here stay valid until the program's statics are destroyed.
 */
#include "engine/scene/ClassInfo.h"
#include "game/obstacles/continousObstacle.h"
#include "game/obstacles/destroyObstacles.h"
#include "game/obstacles/invisibleObstacle.h"
#include "game/obstacles/rotateObstacles.h"
#include "game/obstacles/scaleObstacle.h"
#include "game/obstacles/stopObstacle.h"
#include "game/obstacles/xpositionObstacle.h"
#include "game/obstacles/ypositionObstacle.h"
#include "game/obstacles/zpositionObstacle.h"

namespace game {

// The obstacles classes known to scene files, one line each: registry.add(cls::classInfo());
void registerObstacleClasses(engine::ClassRegistry& registry) {
    registry.add(rotateObstacles::classInfo());
    registry.add(stopObstacle::classInfo());
    registry.add(continousObstacle::classInfo());
    registry.add(scaleObstacle::classInfo());
    registry.add(xpositionObstacle::classInfo());
    registry.add(ypositionObstacle::classInfo());
    registry.add(zpositionObstacle::classInfo());
    registry.add(invisibleObstacle::classInfo());
    // This table has no fields or actions; the class is registered by name alone.
    registry.add(destroyObstacles::classInfo());
}

}  // namespace game
