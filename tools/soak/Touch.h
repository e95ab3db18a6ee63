#pragma once
// Touch: fingers on the scene's UI through the window's own pointer handling (the same
// layout and hit rules), so the soak presses only what a player could: a button under a
// veil, a lock or a tier block is out of reach, and a press acts at the next frame.
#include <vector>

#include "device/layout/UiInput.h"
#include "device/layout/UiLayout.h"
#include "engine/core/Runtime.h"

namespace soak {

class Touch {
public:
    explicit Touch(engine::Runtime& runtime) : runtime_(runtime), input_(runtime) {}

    // Lays the UI out as the scene stands now (the window does it every drawn frame).
    void refresh();
    // The buttons and toggles with something bound that a tap at their centre reaches.
    std::vector<engine::GameObject*> reachable();
    // A tap at the object's centre: a press, when the tap reaches it.
    void tap(const engine::GameObject& object);
    // Drags the joystick to the deflection (h, v), each in [-1, 1]; false when no joystick
    // is shown or the finger lands on something above it.
    bool steer(float h, float v);
    void letGoOfStick();
    bool steering() const { return steering_; }

private:
    static constexpr device::UiInput::PointerId tapFinger = 1;
    static constexpr device::UiInput::PointerId stickFinger = 2;
    static constexpr device::UiInput::PointerId probeFinger = 3;
    const device::UiElement* elementOf(const engine::GameObject& object) const;
    bool reaches(const device::UiElement& element);

    engine::Runtime& runtime_;
    device::UiInput input_;
    device::Canvas canvas_;  // a phone held upright: 1080 x 1920
    bool steering_ = false;
};

}  // namespace soak
