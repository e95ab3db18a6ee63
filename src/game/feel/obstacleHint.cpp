/*
 * Waits for the countdown to go inactive and the ball to come near, then lets one timeline decide
 * how long the label stays up.
 */
#include "game/feel/obstacleHint.h"

#include "engine/core/Platform.h"

namespace game {

const engine::ClassInfo& obstacleHint::classInfo() {
    static const auto info = engine::ClassBuilder<obstacleHint>("obstacleHint")
        .field("first", &obstacleHint::first)
        .field("ball", &obstacleHint::ball)
        .field("countdown", &obstacleHint::countdown)
        .field("label", &obstacleHint::label)
        .field("range", &obstacleHint::range)
        .field("shownFor", &obstacleHint::shownFor)
        .build();
    return info;
}

void obstacleHint::onStart() { showing_.setDuration(shownFor); }

// Once only: an obstacle already cleared away (passed) shows nothing.
void obstacleHint::eachFrame() {
    if (showing_.started()) {
        showing_.advance(runtime().frameTime());
        if (!showing_.running()) label->setActive(false);
        return;
    }
    const engine::GameObject* obstacle = first.tryGet();
    if (!obstacle || countdown->activeInHierarchy()) return;
    const float above = ball->transform().position().y - obstacle->transform().position().y;
    // With range 45 and the obstacle at y 100, a ball at y 150 is still too high, one at y 130
    // shows the hint, and one below y 100 gives a negative difference and shows nothing.
    if (above < 0 || above > range) return;
    label->setActive(true);
    showing_.start();
}

}  // namespace game
