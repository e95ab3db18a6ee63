#pragma once
// Sums of saved counters (the wallet, best points, the level reached). A save file may hold
// any 32-bit value, so a sum stops at the 32-bit limits instead of wrapping around.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

constexpr int saturatingAdd(int a, int b) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(std::clamp(std::int64_t{a} + std::int64_t{b}, lowest, highest));
}

}  // namespace game
