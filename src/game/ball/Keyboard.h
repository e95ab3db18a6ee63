#pragma once
// The four steering keys shared by player and TestControl: the spin a held key gives the
// ball (Euler degrees about its own axes) and the way it moves (times the keyboard speed
// and the frame time).
#include <array>

#include "engine/core/Math.h"

namespace game {

struct KeyStep {
    const char* key;
    engine::Vec3 spin;
    engine::Vec3 direction;
};

// Tested in this order; every held key acts in the same frame. The sideways spins run the
// other way from the joystick's: "d" moves towards +x and spins (0, -2, 0).
inline constexpr std::array<KeyStep, 4> keySteps{{
    {"w", {0, 0, 2}, {0, 0, 1}},
    {"a", {0, 2, 0}, {-1, 0, 0}},
    {"s", {0, 0, -2}, {0, 0, -1}},
    {"d", {0, -2, 0}, {1, 0, 0}},
}};

}  // namespace game
