/*
 * Turns raw deflection into the stored axis values, treating each axis on its own.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float axis(float raw, bool snap) {
    // Caught first because NaN fails the comparisons inside clamp and would pass through it.
    if (std::isnan(raw)) return 0;
    const float v = std::clamp(raw, -1.0f, 1.0f);
    if (!snap) return v;
    if (std::fabs(v) < 0.5f) return 0;
    return v > 0 ? 1.0f : -1.0f;
}
}  // namespace

void Joystick::setInput(float h, float v) {
    horizontal_ = axis(h, snapX);
    vertical_ = axis(v, snapY);
}

}  // namespace engine
