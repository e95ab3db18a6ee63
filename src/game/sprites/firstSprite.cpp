#include "game/sprites/firstSprite.h"

#include "engine/core/Platform.h"
#include "engine/render/Animator.h"
#include "game/assembly/Vocabulary.h"

namespace game {

const engine::ClassInfo& firstSprite::classInfo() {
    static const auto info = engine::ClassBuilder<firstSprite>("firstSprite")
        .field("selectSpriteUI", &firstSprite::selectSpriteUI)
        .field("backgroundUI", &firstSprite::backgroundUI)
        .action("AfterSelected", &firstSprite::AfterSelected)
        .build();
    return info;
}

// The setting is written as soon as the popup shows, so closing the game before picking
// does not bring the popup back.
void firstSprite::onStart() {
    startCount = countTime;
    if (runtime().settings().getInt(settingKeys::firstsprite) != 0) return;
    selectSpriteUI->setActive(true);
    runtime().settings().setInt(settingKeys::firstsprite, 1);
}

void firstSprite::eachFrame() {
    if (!exit) return;
    startCount -= runtime().frameTime();
    if (startCount < 0.0f) selectSpriteUI->setActive(false);
}

void firstSprite::AfterSelected() {
    backgroundUI->findRef<engine::Animator>()->setBool("ExitAnim", true);
    exit = true;
}

}  // namespace game
