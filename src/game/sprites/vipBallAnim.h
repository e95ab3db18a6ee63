#pragma once
// vipBallAnim: the colour pulse of a VIP ball's preview in the menu, on the preview's own
// material. The own tag picks the pulse: "Fire Ball" or "Cracked Ball".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class vipBallAnim : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::Material> vipBall;  // scene: the preview material
    float countTime = 0.0f;          // seconds gathered towards the next pulse step
    float colorCount = 1.0f;         // the pulse's grey level
    float colorcountInvert = 0.0f;   // the Fire Ball pulse's target, 1.6 from start
    float colorcountInvert2 = 0.0f;  // the Cracked Ball pulse's target, 1.1 from start

    void onStart() override;
    void eachFrame() override;
};

}  // namespace game
