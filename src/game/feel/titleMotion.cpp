/*
 * Drives three separate motions from one clock, time_, which eachFrame advances. Positions and
 * angles are worked out afresh from that clock instead of being added up frame by frame. The light
 * and the buttons are set as offsets from the places recorded in onStart, so that must run first.
 */
#include "game/feel/titleMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/UIRect.h"

namespace game {

namespace {

constexpr float pi = 3.14159265f;
constexpr float slideFrom = 1100;  // canvas units beside its place a button starts from

}  // namespace

const engine::ClassInfo& titleMotion::classInfo() {
    static const auto info = engine::ClassBuilder<titleMotion>("titleMotion")
        .field("ball", &titleMotion::ball)
        .field("turnSpeed", &titleMotion::turnSpeed)
        .field("light", &titleMotion::light)
        .field("sweepWidth", &titleMotion::sweepWidth)
        .field("sweepPeriod", &titleMotion::sweepPeriod)
        .field("buttons", &titleMotion::buttons)
        .field("entrance", &titleMotion::entrance)
        .field("stagger", &titleMotion::stagger)
        .build();
    return info;
}

float titleMotion::awayAt(std::size_t index, float age) const {
    // An entrance of 0 or less counts as already arrived, which also keeps the division below from
    // dividing by zero.
    if (!(entrance > 0)) return 0;
    // With the default times, button 2 waits 0.16 seconds and arrives at 0.61; the clamp holds it
    // at its start before that and at its place afterwards.
    const float progress = std::clamp((age - stagger * static_cast<float>(index)) / entrance, 0.0f, 1.0f);
    return 1 - feel::easeOut(progress);
}

void titleMotion::onStart() {
    homeX_.clear();
    // A button without a rect still gets an entry, so the indexes of homeX_ and buttons stay
    // matched.
    for (const auto& b : buttons) homeX_.push_back(b->find<engine::UIRect>() ? b->find<engine::UIRect>()->x : 0);
    if (light) lightAt_ = light->transform().localPosition();
    placeButtons();
}

void titleMotion::eachFrame() {
    const float dt = runtime().frameTime();
    time_ += dt;
    if (ball) ball->transform().setLocalRotation(engine::Quat::axisAngle({0, 1, 0}, std::fmod(time_ * turnSpeed, 360.0f)));
    if (light && sweepPeriod > 0) {
        engine::Vec3 at = lightAt_;
        at.x += sweepWidth * std::sin(2 * pi * time_ / sweepPeriod);
        light->transform().setLocalPosition(at);
    }
    placeButtons();
}

// Alternate buttons come from the left and the right.
void titleMotion::placeButtons() {
    for (std::size_t i = 0; i < buttons.size() && i < homeX_.size(); ++i) {
        auto* rect = buttons[i]->find<engine::UIRect>();
        if (!rect) continue;
        const float side = i % 2 ? 1.0f : -1.0f;
        rect->x = homeX_[i] + side * slideFrom * awayAt(i, time_);
    }
}

}  // namespace game
