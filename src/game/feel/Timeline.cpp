/*
 * Turns elapsed time into eased factors between 0 and 1, and finds the count within a displayed
 * text.
 */
#include "game/feel/Timeline.h"

#include <algorithm>
#include <cctype>

namespace game::feel {

float Timeline::progress() const {
    if (age_ < 0) return 0;
    // A zero duration counts as finished at once, which also avoids dividing by zero.
    if (duration_ <= 0) return 1;
    return std::min(age_ / duration_, 1.0f);
}

float fadeOut(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    return 1 - p * p;
}

float easeOut(float progress) {
    const float q = 1 - std::clamp(progress, 0.0f, 1.0f);
    return 1 - q * q * q;
}

std::optional<NumberInText> firstCount(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // The cast matters because isdigit is undefined for negative char values, as UTF-8 bytes
        // can be.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        const bool tag = end < text.size() && text[end] == 'X';
        // Eighteen digits always fit in a long long; a longer run is skipped whole, so stoll
        // cannot throw.
        if (!tag && end - i <= 18) return NumberInText{i, end - i, std::stoll(text.substr(i, end - i))};
        i = end;
    }
    return std::nullopt;
}

}  // namespace game::feel
