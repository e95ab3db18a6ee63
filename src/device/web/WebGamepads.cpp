#include "device/web/WebGamepads.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace device {

namespace {

constexpr int mostPads = 8;

// Reads up to `most` pads of navigator.getGamepads(): for each, whether it is connected,
// its buttons as bits in PadButton order (standard indices 0, 9, 12, 13, 14, 15) and its
// left stick. A browser without the API, or one that refuses it (a frame the page's host
// did not allow gamepads), reads as no pads.
EM_JS(int, readGamepads, (int* connected, int* buttons, float* axes, int most), {
    var pads;
    try {
        pads = navigator.getGamepads ? navigator.getGamepads() : [];
    } catch (e) {
        return 0;
    }
    var order = [ 0, 9, 12, 13, 14, 15 ];
    var count = Math.min(pads.length >>> 0, most);
    for (var i = 0; i < count; ++i) {
        var pad = pads[i];
        var on = !!(pad && pad.connected);
        var bits = 0;
        for (var b = 0; on && b < order.length; ++b) {
            var button = pad.buttons[order[b]];
            if (button && (typeof button == "object" ? button.pressed : button == 1)) bits |= 1 << b;
        }
        HEAP32[(connected >> 2) + i] = on ? 1 : 0;
        HEAP32[(buttons >> 2) + i] = bits;
        HEAPF32[(axes >> 2) + 2 * i] = on ? Number(pad.axes[0]) || 0 : 0;
        HEAPF32[(axes >> 2) + 2 * i + 1] = on ? Number(pad.axes[1]) || 0 : 0;
    }
    return count;
});

float clamped(float v) { return std::isfinite(v) ? std::fmax(-1.0f, std::fmin(1.0f, v)) : 0; }

}  // namespace

void WebGamepads::poll(Gamepad& pad) {
    int connected[mostPads] = {}, buttons[mostPads] = {};
    float axes[2 * mostPads] = {};
    const int count = readGamepads(connected, buttons, axes, mostPads);
    if (count > static_cast<int>(seen_.size())) seen_.resize(static_cast<std::size_t>(count));
    float stickX = 0, stickY = 0;
    for (int i = 0; i < static_cast<int>(seen_.size()); ++i) {
        Seen& seen = seen_[static_cast<std::size_t>(i)];
        if (i >= count || !connected[i]) {
            if (seen.connected) pad.disconnected();
            seen = {};
            continue;
        }
        if (!seen.connected) pad.connected();
        seen.connected = true;
        for (std::size_t b = 0; b < seen.buttons.size(); ++b) {
            const bool down = (buttons[i] >> b) & 1;
            if (down != seen.buttons[b]) pad.button(static_cast<PadButton>(b), down);
            seen.buttons[b] = down;
        }
        // The stick of the pad pushed furthest steers.
        const float x = clamped(axes[2 * i]), y = clamped(axes[2 * i + 1]);
        if (std::hypot(x, y) > std::hypot(stickX, stickY)) {
            stickX = x;
            stickY = y;
        }
    }
    if (stickX == stickX_ && stickY == stickY_) return;
    stickX_ = stickX;
    stickY_ = stickY;
    pad.stick(stickX, stickY);
}

}  // namespace device
