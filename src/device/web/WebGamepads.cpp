#include "device/web/WebGamepads.h"

#include <emscripten/html5.h>

#include <cmath>

namespace device {

namespace {

// The standard layout's index of each PadButton (A, Start, Up, Down, Left, Right).
constexpr std::array<int, 6> standardIndex{0, 9, 12, 13, 14, 15};

float axis(const EmscriptenGamepadEvent& state, int i) {
    if (i >= state.numAxes || !std::isfinite(state.axis[i])) return 0;
    return static_cast<float>(std::fmax(-1.0, std::fmin(1.0, state.axis[i])));
}

}  // namespace

void WebGamepads::poll(Gamepad& pad) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    if (count > static_cast<int>(seen_.size())) seen_.resize(static_cast<std::size_t>(count));
    float stickX = 0, stickY = 0;
    for (int i = 0; i < static_cast<int>(seen_.size()); ++i) {
        Seen& seen = seen_[static_cast<std::size_t>(i)];
        EmscriptenGamepadEvent state{};
        const bool connected =
            i < count && emscripten_get_gamepad_status(i, &state) == EMSCRIPTEN_RESULT_SUCCESS && state.connected;
        if (!connected) {
            if (seen.connected) pad.disconnected();
            seen = {};
            continue;
        }
        if (!seen.connected) pad.connected();
        seen.connected = true;
        for (std::size_t b = 0; b < standardIndex.size(); ++b) {
            const int index = standardIndex[b];
            const bool down = index < state.numButtons && state.digitalButton[index];
            if (down != seen.buttons[b]) pad.button(static_cast<PadButton>(b), down);
            seen.buttons[b] = down;
        }
        seen.x = axis(state, 0);
        seen.y = axis(state, 1);
        // The stick of the pad pushed furthest steers.
        if (std::hypot(seen.x, seen.y) > std::hypot(stickX, stickY)) {
            stickX = seen.x;
            stickY = seen.y;
        }
    }
    if (stickX == stickX_ && stickY == stickY_) return;
    stickX_ = stickX;
    stickY_ = stickY;
    pad.stick(stickX, stickY);
}

}  // namespace device
