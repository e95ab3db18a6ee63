#pragma once
// playerSprite: puts a sprite (a texture) on the ball's shared material. On a sprite button
// of the menu its UI actions make that sprite the chosen one and save the choice; on the
// menu object tagged "Save Game" it reads the saved choice on wake and, on its first frame,
// puts that sprite's texture on the ball if the sprite is unlocked; on the ball of a level
// (tag "Player") it pulses the material's grey level while a VIP sprite is chosen.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class playerSprite : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    std::int32_t saveThisSprite = 0;  // scene: the sprite 0 to 25 this instance stands for
    std::vector<bool> selectedSprite = std::vector<bool>(26, false);  // scene: entry i = sprite i chosen
    engine::Ref<engine::Material> player;        // scene: the ball's shared material
    engine::Ref<engine::Texture> sprite;         // scene: the texture this instance applies
    engine::Ref<engine::GameObject> bloquear;    // scene: the lock; while shown, no texture change
    static inline bool spritevip = false;   // the Fire Ball pulse is on (class-wide)
    static inline bool spritevip2 = false;  // the Cracked Ball pulse is on (class-wide)
    float countTime = 0.0f;          // seconds gathered towards the next pulse step
    float colorCount = 1.0f;         // the pulse's grey level
    float colorcountInvert = 0.0f;   // the Fire Ball pulse's target, 1.6 from start
    float colorcountInvert2 = 0.0f;  // the Cracked Ball pulse's target, 1.1 from start
    bool dressedFromSave = false;    // "Save Game": the saved choice was put on the ball

    void onWake() override;
    void onStart() override;
    void eachFrame() override;

    void usarSprite();
    void usarFirstSprite();
    void usarSpriteFire();
    void usarSpriteCracked();
    void SelectedSprite();
    void CallPlayerSprite();

private:
    void chooseNormalSprite();
    bool locked() const;
    void dressFromSave();
};

}  // namespace game
