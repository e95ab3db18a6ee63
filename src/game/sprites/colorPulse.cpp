/*
 * Moves one grey pulse forward by a frame, on state the caller owns.
 */
#include "game/sprites/colorPulse.h"

namespace game {

namespace {
constexpr float stepSeconds = 0.05f;
constexpr float greyStep = 0.05f;
}  // namespace

void pulseStep(engine::Material& material, float frameTime, float& countTime, float& colorCount,
               float& target, PulseTargets values) {
    countTime += frameTime;
    if (countTime <= stepSeconds) return;
    material.setColor({colorCount, colorCount, colorCount, 1.0f});
    countTime = 0.0f;
    if (colorCount < target) {
        // With the cracked values the first step goes from 1.0 to 1.05 and sets the target to 0.9,
        // so the next step turns down.
        colorCount += greyStep;
        target = values.up;
    } else if (colorCount > target) {
        colorCount -= greyStep;
        target = values.down;
    }
}

}  // namespace game
