#include "engine/scene/ClassInfo.h"
#include "game/sprites/firstSprite.h"
#include "game/sprites/playerSprite.h"
#include "game/sprites/shopSprites.h"
#include "game/sprites/vipBallAnim.h"

namespace game {

// The sprites classes known to scene files, one line each: registry.add(cls::classInfo());
void registerSpriteClasses(engine::ClassRegistry& registry) {
    registry.add(playerSprite::classInfo());
    registry.add(vipBallAnim::classInfo());
    registry.add(shopSprites::classInfo());
    registry.add(firstSprite::classInfo());
}

}  // namespace game
