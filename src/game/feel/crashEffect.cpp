/*
 * Starts a flash, a camera shake and a title growth when the game-over panel goes from hidden to
 * shown. eachFrame ages the three timelines, compares the panel with its state in the previous
 * frame and calls begin on the change; each effect then draws itself from its own timeline.
 */
#include "game/feel/crashEffect.h"

#include <cmath>

#include "engine/core/Platform.h"

namespace game {

const engine::ClassInfo& crashEffect::classInfo() {
    static const auto info = engine::ClassBuilder<crashEffect>("crashEffect")
        .field("gameOverUI", &crashEffect::gameOverUI)
        .field("flash", &crashEffect::flash)
        .field("shakeCamera", &crashEffect::shakeCamera)
        .field("title", &crashEffect::title)
        .field("flashTime", &crashEffect::flashTime)
        .field("flashAlpha", &crashEffect::flashAlpha)
        .field("shakeTime", &crashEffect::shakeTime)
        .field("shakeSize", &crashEffect::shakeSize)
        .field("entranceTime", &crashEffect::entranceTime)
        .build();
    return info;
}

void crashEffect::onStart() {
    flashing_.setDuration(flashTime);
    shaking_.setDuration(shakeTime);
    entering_.setDuration(entranceTime);
    // Taken before any entrance scales the title, so enter works from the scene's size and the
    // scaling does not compound.
    titleSize_ = title->size;
}

void crashEffect::eachFrame() {
    const float dt = runtime().frameTime();
    sinceFlash_ += dt;
    // Ageing comes before begin, so a newly started effect draws its first frame at age 0.
    for (feel::Timeline* t : {&flashing_, &shaking_, &entering_}) t->advance(dt);
    const bool shown = gameOverUI->activeInHierarchy();
    if (shown && !shown_) begin();
    shown_ = shown;
    fadeFlash();
    shake();
    enter();
}

void crashEffect::begin() {
    // sinceFlash_ starts at flashGap, so the first crash can flash at once. A panel shown again
    // too soon still gets the shake and the entrance.
    if (sinceFlash_ >= flashGap) {
        sinceFlash_ = 0;
        flashing_.start();
        flash->gameObject().setActive(true);
    }
    cameraRest_ = shakeCamera->transform().position();
    shaking_.start();
    entering_.start();
}

void crashEffect::fadeFlash() {
    if (!flashing_.started()) return;
    if (!flashing_.running()) {
        flash->gameObject().setActive(false);
        flashing_ = feel::Timeline(flashTime);
        return;
    }
    flash->color.a = flashAlpha * feel::fadeOut(flashing_.progress());
}

// Nothing moves the camera once the run is lost, so the shake can offset it and put it
// back where it was.
void crashEffect::shake() {
    if (!shaking_.started()) return;
    engine::Transform& camera = shakeCamera->transform();
    if (!shaking_.running()) {
        camera.setPosition(cameraRest_);
        // A fresh timeline counts as not started, so the camera is put back once and then left
        // alone.
        shaking_ = feel::Timeline(shakeTime);
        return;
    }
    // The offset shrinks linearly: halfway through, a shakeSize of 0.25 gives 0.125.
    const float t = shaking_.age(), size = shakeSize * (1 - shaking_.progress());
    camera.setPosition(cameraRest_ + engine::Vec3{size * std::sin(t * 90.0f), 0, size * std::cos(t * 70.0f)});
}

void crashEffect::enter() {
    if (!entering_.started()) return;
    // Grows from 60 percent to full size. This timeline is not reset, so the size is still written
    // each frame afterwards.
    title->size = titleSize_ * (0.6f + 0.4f * feel::easeOut(entering_.progress()));
}

}  // namespace game
