#include "game/feel/summaryCountUp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Platform.h"

namespace game {

const engine::ClassInfo& summaryCountUp::classInfo() {
    static const auto info = engine::ClassBuilder<summaryCountUp>("summaryCountUp")
        .field("lines", &summaryCountUp::lines)
        .field("shows", &summaryCountUp::shows)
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
    colours_.clear();
    for (const auto& line : lines) colours_.push_back(line->color);
}

void summaryCountUp::eachFrame() {
    watchBest();
    if (!counting_.running()) return;
    counting_.advance(runtime().frameTime());
    if (counting_.running()) showCounts(feel::easeOut(counting_.progress()));
    else showLines();
}

// Each own text shows its line's share in the line's colour; the line itself goes clear.
// The line's text is read afresh every frame, so a line the game rewrites counts towards
// what it shows now.
void summaryCountUp::showCounts(float share) {
    const std::size_t n = std::min({lines.size(), shows.size(), colours_.size()});
    for (std::size_t i = 0; i < n; ++i) {
        engine::UIText& show = *shows[i];
        show.setText(partOf(lines[i]->text(), share));
        show.color = colours_[i];
        show.size = lines[i]->size;
        show.align = lines[i]->align;
        lines[i]->color.a = 0;
    }
}

void summaryCountUp::showLines() {
    const std::size_t n = std::min({lines.size(), shows.size(), colours_.size()});
    for (std::size_t i = 0; i < n; ++i) {
        lines[i]->color = colours_[i];
        shows[i]->setText("");
    }
}

// The best line first shows the best as it was; a higher value later is a new best.
void summaryCountUp::watchBest() {
    const auto best = feel::firstCount(bestLine->text());
    if (!best) return;
    if (firstBest_ < 0) firstBest_ = best->value;
    else if (best->value > firstBest_) newBest->setActive(true);
}

}  // namespace game
