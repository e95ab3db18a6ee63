#include "game/feel/summaryCountUp.h"

#include <cmath>

#include "engine/core/Platform.h"

namespace game {

const engine::ClassInfo& summaryCountUp::classInfo() {
    static const auto info = engine::ClassBuilder<summaryCountUp>("summaryCountUp")
        .field("lines", &summaryCountUp::lines)
        .field("bestLine", &summaryCountUp::bestLine)
        .field("newBest", &summaryCountUp::newBest)
        .field("duration", &summaryCountUp::duration)
        .build();
    return info;
}

std::string summaryCountUp::partOf(const std::string& text, float share) {
    const auto number = feel::firstCount(text);
    if (!number) return text;
    const auto shown = static_cast<long long>(std::floor(static_cast<double>(number->value) * share));
    return text.substr(0, number->at) + std::to_string(shown) + text.substr(number->at + number->length);
}

void summaryCountUp::onStart() {
    counting_.setDuration(duration);
    counting_.start();
    state_.assign(lines.size(), Line{});
}

// A text that differs from what was written here last is the game's: it becomes the line's
// target. While the count runs each line shows its share of the target; at the end it is
// the target itself, and from then on the lines are the game's alone.
void summaryCountUp::eachFrame() {
    watchBest();
    if (!counting_.running()) return;
    counting_.advance(runtime().frameTime());
    const float share = counting_.running() ? feel::easeOut(counting_.progress()) : 1.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::UIText& text = *lines[i];
        Line& line = state_[i];
        if (text.text() != line.written) line.target = text.text();
        line.written = share < 1 ? partOf(line.target, share) : line.target;
        text.setText(line.written);
    }
}

// The best line first shows the best as it was; a higher value later is a new best.
void summaryCountUp::watchBest() {
    std::string shown = bestLine->text();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == bestLine && shown == state_[i].written) shown = state_[i].target;
    const auto best = feel::firstCount(shown);
    if (!best) return;
    if (firstBest_ < 0) firstBest_ = best->value;
    else if (best->value > firstBest_) newBest->setActive(true);
}

}  // namespace game
