/*
 * Builds, normalises and converts the rotation quaternions; angles come in and go out in degrees.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float radToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quat Quat::axisAngle(Vec3 a, float degrees) {
    // A quaternion holds half the angle: 90 degrees about y gives w and y of about 0.707.
    const float half = degrees * degToRad * 0.5f;
    const float s = std::sin(half);
    return {std::cos(half), a.x * s, a.y * s, a.z * s};
}

Quat Quat::euler(Vec3 d) {
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Quat Quat::normalized() const {
    const float n = std::sqrt(w * w + x * x + y * y + z * z);
    // A zero quaternion has no direction, so the identity is returned instead of dividing by zero.
    if (n == 0.0f) return {};
    return {w / n, x / n, y / n, z / n};
}

Vec3 Quat::toEuler() const {
    // Inverse of euler(): q = Ry * Rx * Rz.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    // Rounding can push the sine just past 1, where asin gives NaN, hence the clamp. This angle
    // stays within -90 to 90 degrees.
    const float ex = std::asin(sinX);
    const float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    const float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {ex * radToDeg, ey * radToDeg, ez * radToDeg};
}

}  // namespace engine
