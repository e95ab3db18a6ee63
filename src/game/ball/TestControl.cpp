/*
 * Adds up the steps of the held keys each frame. W and D together move the object 4 units per
 * second along both z and x, about 5.7 diagonally. Movement is scaled by frame time, while the
 * spin is a fixed step per frame.
 */
#include "game/ball/TestControl.h"

#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "game/ball/Keyboard.h"

namespace game {

namespace {
constexpr float testSpeed = 4;
}  // namespace

const engine::ClassInfo& TestControl::classInfo() {
    static const auto info = engine::ClassBuilder<TestControl>("TestControl").build();
    return info;
}

void TestControl::eachFrame() {
    const float dt = runtime().frameTime();
    for (const KeyStep& step : keySteps) {
        if (!runtime().keyHeld(step.key)) continue;
        speedKeyboard = testSpeed;
        transform().rotate(step.spin);
        transform().setPosition(transform().position() + step.direction * (speedKeyboard * dt));
    }
}

}  // namespace game
