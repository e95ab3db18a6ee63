#pragma once
// The browser's game controllers, read through the Gamepad API once per animation frame
// (the API has no events for buttons or sticks): what changed since the last look becomes
// the plain calls of device::Gamepad, a pad that went (its slot empty) a disconnection.
// Pads in the standard layout: button 0 the bottom face button (A), 9 Start, 12 to 15 the
// D-pad (up, down, left, right); axes 0 and 1 the left stick.
#include <array>
#include <vector>

#include "device/Gamepad.h"

namespace device {

class WebGamepads {
public:
    void poll(Gamepad& pad);

private:
    struct Seen {
        bool connected = false;
        std::array<bool, 6> buttons{};  // by PadButton, Other left out
    };
    std::vector<Seen> seen_;  // by the pad's index in the browser's list
    float stickX_ = 0, stickY_ = 0;
};

}  // namespace device
