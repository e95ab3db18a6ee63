/*
 * Moves a marker down a bar in step with the ball's fall, working from the height recorded at
 * start so that nothing adds up between frames.
 */
#include "game/hud/depthGauge.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace game {

const engine::ClassInfo& depthGauge::classInfo() {
    static const auto info = engine::ClassBuilder<depthGauge>("depthGauge")
        .field("ball", &depthGauge::ball)
        .field("startHeight", &depthGauge::startHeight)
        .field("landingHeight", &depthGauge::landingHeight)
        .field("travel", &depthGauge::travel)
        .build();
    return info;
}

float depthGauge::fallen(float y) const {
    const float drop = startHeight - landingHeight;
    // Equal or reversed heights keep the marker at the top and avoid a division by zero.
    if (!(drop > 0)) return 0;
    return std::clamp((startHeight - y) / drop, 0.0f, 1.0f);
}

void depthGauge::onStart() {
    if (const auto* rect = gameObject().find<engine::UIRect>()) topY_ = rect->y;
}

void depthGauge::eachFrame() {
    const engine::GameObject* b = ball.tryGet();
    auto* rect = gameObject().find<engine::UIRect>();
    if (!b || !rect) return;
    // From 100 down to 0, a ball at 25 has fallen 0.75; travel 400 puts the marker 300 lower.
    rect->y = topY_ - travel * fallen(b->transform().position().y);
}

}  // namespace game
