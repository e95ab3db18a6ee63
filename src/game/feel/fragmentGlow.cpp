/*
 * Runs accumulated time through a cosine to get a brightness share, then writes the scaled colour
 * to the material each frame. shareAt changes no state, so it can be evaluated for any time.
 */
#include "game/feel/fragmentGlow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Platform.h"

namespace game {

namespace {
constexpr float shortestPeriod = 1.0f / 3;  // never faster than three cycles a second
}

const engine::ClassInfo& fragmentGlow::classInfo() {
    static const auto info = engine::ClassBuilder<fragmentGlow>("fragmentGlow")
        .field("material", &fragmentGlow::material)
        .field("color", &fragmentGlow::color)
        .field("period", &fragmentGlow::period)
        .field("low", &fragmentGlow::low)
        .build();
    return info;
}

float fragmentGlow::shareAt(float time) const {
    // A zero or negative period also becomes 1/3 second, which keeps the division below valid.
    const float cycle = std::max(period, shortestPeriod);
    const float wave = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * time / cycle);
    // With low at 0.6, a quarter period gives a wave of 0.5 and a share of 0.8.
    return low + (1 - low) * wave;
}

void fragmentGlow::eachFrame() {
    time_ += runtime().frameTime();
    const float s = shareAt(time_);
    material->setColor({color.x * s, color.y * s, color.z * s, 1});
}

}  // namespace game
