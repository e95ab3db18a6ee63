#pragma once
// firstSprite: the sprite picker popup of the very first launch. Shown once per
// installation (the stored setting "firstsprite" remembers it); after the pick it plays the
// exit animation and hides the popup 0.6 s later.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class firstSprite : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::GameObject> selectSpriteUI;  // scene: the picker popup
    engine::Ref<engine::GameObject> backgroundUI;    // scene: carries the exit animation's animator
    float countTime = 0.6f;   // seconds from the pick to hiding the popup
    float startCount = 0.0f;  // the running countdown
    bool exit = false;        // picked; the countdown runs

    void onStart() override;
    void eachFrame() override;

    void AfterSelected();
};

}  // namespace game
