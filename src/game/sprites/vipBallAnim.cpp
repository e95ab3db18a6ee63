/*
 * Walks the grey level of one preview material up and down through pulseStep on each frame. The
 * object's tag picks both the running target and the pair it flips between; both targets are 0
 * until onStart fills them.
 */
#include "game/sprites/vipBallAnim.h"

#include "engine/core/Platform.h"
#include "game/assembly/Vocabulary.h"
#include "game/sprites/colorPulse.h"

namespace game {

const engine::ClassInfo& vipBallAnim::classInfo() {
    static const auto info = engine::ClassBuilder<vipBallAnim>("vipBallAnim")
        .field("vipBall", &vipBallAnim::vipBall)
        .build();
    return info;
}

void vipBallAnim::onStart() {
    colorcountInvert = fireBallStartTarget;
    colorcountInvert2 = crackedBallStartTarget;
}

void vipBallAnim::eachFrame() {
    const float dt = runtime().frameTime();
    if (gameObject().compareTag(tags::FireBall))
        pulseStep(*vipBall, dt, countTime, colorCount, colorcountInvert, fireBallPulse);
    if (gameObject().compareTag(tags::CrackedBall))
        pulseStep(*vipBall, dt, countTime, colorCount, colorcountInvert2, crackedBallPulse);
}

}  // namespace game
