#pragma once
// crashEffect: the moment the game-over panel appears (shown by the ball's contact
// handler; this never shows or hides it), a short flash beneath the panel, a small camera
// shake, and the panel's own entrance: its title grows into place. The flash comes at most
// once a second. The sound is the game's own lose sound.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/feel/Timeline.h"

namespace game {

class crashEffect : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::GameObject> gameOverUI;  // scene: the game-over panel (watched only)
    engine::Ref<engine::UIImage> flash;          // scene: a hidden full-screen picture under the panels
    engine::Ref<engine::GameObject> shakeCamera; // scene: the camera, still after a crash
    engine::Ref<engine::UIText> title;           // scene: the panel's title
    float flashTime = 0.25f;                     // scene: seconds the flash fades over
    float flashAlpha = 0.55f;                    // scene: the flash's strength at its start
    float shakeTime = 0.3f;                      // scene: seconds the camera shakes
    float shakeSize = 0.25f;                     // scene: the largest offset, world units
    float entranceTime = 0.3f;                   // scene: seconds the title grows over

    // The shortest time between two flashes, so nothing flashes faster than once a second.
    static constexpr float flashGap = 1.0f;

    void onStart() override;
    void eachFrame() override;

private:
    void begin();
    void fadeFlash();
    void shake();
    void enter();

    bool shown_ = false;
    float sinceFlash_ = flashGap;
    engine::Vec3 cameraRest_{};
    float titleSize_ = 0;
    feel::Timeline flashing_, shaking_, entering_;
};

}  // namespace game
