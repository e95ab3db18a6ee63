#pragma once
// The browser's frame loop and input, fed to the window's frame driver and controls: frames
// run on the browser's animation frames with the real elapsed time (the driver clamps it;
// the runtime steps physics at its fixed rate); touches (every finger on its own), the
// mouse, the keys and the game controllers (looked at once an animation frame) reach the
// controls as the window's events do. A hidden page (another
// tab, the home screen, the screen off, the page closing) is the window's background: the
// run pauses and the quit hooks save; losing the window's focus pauses too.
#include <functional>
#include <string>

#include "device/FrameDriver.h"
#include "device/Roles.h"
#include "device/web/WebDevice.h"
#include "device/web/WebGamepads.h"
#include "engine/core/Runtime.h"

namespace device {

class WebSession {
public:
    // A program's hand on the loop (the browser test's replays and samples): how many
    // runtime frames an animation frame runs and at which frame time, and a look at each
    // drawn frame.
    class Pace {
    public:
        virtual ~Pace() = default;
        // The runtime frames of the next animation frame; 0 runs one at the page's time.
        virtual int framesNext(float* dt) = 0;
        // One of those frames ran; `sceneChanged`: a scene load took effect in it.
        virtual void frameRan(bool sceneChanged) = 0;
        // The animation frame's frames are drawn.
        virtual void drawn() = 0;
    };

    WebSession(WebDevice& device, engine::Runtime& runtime, const Roles& roles);
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // Registers the input handlers and starts the animation-frame loop.
    void start();
    // One animation frame at page time `nowMs`.
    bool animationFrame(double nowMs);
    void setPace(Pace* pace) { pace_ = pace; }
    // Work that need not delay the first picture: run once, at the start of the animation
    // frame after the first drawn one (the first is on the screen by then).
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

    // A finger landed (0), moved (1), lifted (2) or was taken by the browser (3, it presses
    // nothing) at (fx, fy), fractions of the canvas with y down.
    void touch(long long finger, int phase, float fx, float fy);
    void pageHidden(bool hidden);
    void windowFocus(bool focused);
    FrameDriver& driver() { return driver_; }

    // A key the game reads was pressed: the keyboard's hint is worth showing.
    void keyUsed() { keysUsed_ = true; }

private:
    void hideKeyHint();

    WebDevice& device_;
    engine::Runtime& runtime_;
    FrameDriver driver_;
    WebGamepads gamepads_;
    Pace* pace_ = nullptr;
    double lastMs_ = -1;
    std::string keyHint_;
    bool keysUsed_ = false;
    bool touchScreen_ = false;
    bool drawnOnce_ = false;
    std::function<void()> afterFirstFrame_;
};

}  // namespace device
