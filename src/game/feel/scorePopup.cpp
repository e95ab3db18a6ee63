/*
 * Turns rises in two on-screen counts into floating labels. Each frame compares both counts with
 * those of the frame before and hands a rise to pop, which fills a label and starts its timeline;
 * animate then moves and fades the labels whose timeline has started. live_ matches popups index
 * for index, so popups must keep the size it had in onStart.
 */
#include "game/feel/scorePopup.h"

#include "engine/core/Platform.h"
#include "engine/ui/UIRect.h"

namespace game {

namespace {
constexpr engine::Color pointColor{1, 1, 1, 1};
constexpr engine::Color fragmentColor{0.35f, 1.0f, 0.5f, 1};  // the fragments' own green

std::string plus(long long n) {
    std::string caption = std::to_string(n);
    caption.insert(caption.begin(), '+');
    return caption;
}
}  // namespace

const engine::ClassInfo& scorePopup::classInfo() {
    static const auto info = engine::ClassBuilder<scorePopup>("scorePopup")
        .field("pointsText", &scorePopup::pointsText)
        .field("fragmentText", &scorePopup::fragmentText)
        .field("popups", &scorePopup::popups)
        .field("lifetime", &scorePopup::lifetime)
        .field("rise", &scorePopup::rise)
        .field("fragmentWorth", &scorePopup::fragmentWorth)
        .build();
    return info;
}

long long scorePopup::countIn(const engine::Ref<engine::UIText>& text) {
    const auto number = feel::firstCount(text->text());
    return number ? number->value : 0;
}

void scorePopup::onStart() {
    live_.assign(popups.size(), Live{feel::Timeline(lifetime)});
    // animate moves the rect, so the scene's y is kept here as the fixed point every rise starts
    // from.
    for (std::size_t i = 0; i < popups.size(); ++i) live_[i].baseY = popups[i]->find<engine::UIRect>()->y;
    // Starting from the counts already on show keeps them from popping on the first frame.
    points_ = countIn(pointsText);
    fragments_ = countIn(fragmentText);
}

// A count that rose since the last frame pops once; the labels are taken in turn, so the
// oldest pop-up gives way when more come than there are labels.
void scorePopup::eachFrame() {
    const long long points = countIn(pointsText), fragments = countIn(fragmentText);
    if (points > points_) pop(plus(points - points_), pointColor, -60);
    // Two fragments gained in one frame, at a worth of 3, give a single "+6".
    if (fragments > fragments_) pop(plus((fragments - fragments_) * fragmentWorth), fragmentColor, 60);
    points_ = points;
    fragments_ = fragments;
    for (std::size_t i = 0; i < live_.size(); ++i) animate(i);
}

void scorePopup::pop(const std::string& caption, engine::Color color, float offsetX) {
    if (popups.empty()) return;
    const std::size_t slot = next_;
    next_ = (next_ + 1) % popups.size();
    engine::GameObject& label = *popups.at(slot);
    auto* text = label.find<engine::UIText>();
    text->setText(caption);
    // The whole colour is set, which also restores the alpha that the label's last fade lowered.
    text->color = color;
    label.find<engine::UIRect>()->x = offsetX;
    label.setActive(true);
    live_.at(slot).timeline.start();
}

void scorePopup::animate(std::size_t slot) {
    Live& live = live_[slot];
    if (!live.timeline.started()) return;
    live.timeline.advance(runtime().frameTime());
    engine::GameObject& label = *popups.at(slot);
    if (!live.timeline.running()) {
        label.setActive(false);
        // A fresh timeline makes the check at the top skip this slot until the next pop; baseY is
        // carried over.
        live = Live{feel::Timeline(lifetime), live.baseY};
        return;
    }
    const float p = live.timeline.progress();
    label.find<engine::UIRect>()->y = live.baseY + rise * feel::easeOut(p);
    label.find<engine::UIText>()->color.a = feel::fadeOut(p);
}

}  // namespace game
