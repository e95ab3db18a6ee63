#pragma once
#include "engine/core/Component.h"

namespace engine {

// The on-screen joystick. The device (or a test) feeds the raw deflection; the values read
// by the game are each in [-1, 1]. With snapping on, an axis reads -1, 0 or 1: 0 when the
// raw value's magnitude is below 0.5, its sign otherwise.
class Joystick : public Component {
public:
    const std::string& className() const override;

    float horizontal() const { return horizontal_; }
    float vertical() const { return vertical_; }
    void setInput(float h, float v);

    bool snapX = false;
    bool snapY = false;

private:
    float horizontal_ = 0;
    float vertical_ = 0;
};

}  // namespace engine
