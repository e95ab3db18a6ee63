#pragma once
// The VIP colour pulse: the grey level of a material's main colour walks up and down in
// steps of 0.05 towards a target that flips between an up value and a down value. All in
// single precision; the start values are chosen so that the level never lands exactly on
// a target, so the pulse never stops.
#include "engine/render/Material.h"

namespace game {

struct PulseTargets {
    float up;    // the target once the level has moved up
    float down;  // the target once the level has moved down
};

inline constexpr PulseTargets fireBallPulse{1.6f, 1.0f};
inline constexpr PulseTargets crackedBallPulse{0.9f, 0.4f};
inline constexpr float fireBallStartTarget = 1.6f;
inline constexpr float crackedBallStartTarget = 1.1f;

// Adds the frame time; once more than 0.05 s has gathered, shows the current grey level on
// the material, drops the gathered time and moves the level one step towards the target.
// countTime and colorCount are the component's gathered seconds and grey level.
void pulseStep(engine::Material& material, float frameTime, float& countTime, float& colorCount,
               float& target, PulseTargets values);

}  // namespace game
