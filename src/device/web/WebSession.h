#pragma once
// The browser's frame loop and input, fed to the window's frame driver and controls: frames
// run on the browser's animation frames with the real elapsed time (the driver clamps it;
// the runtime steps physics at its fixed rate); touches (every finger on its own), the
// mouse and the keys reach the controls as the window's events do. A hidden page (another
// tab, the home screen, the screen off, the page closing) is the window's background: the
// run pauses and the quit hooks save; losing the window's focus pauses too.
#include <functional>
#include <memory>
#include <string>

#include "app/Replay.h"
#include "device/FrameDriver.h"
#include "device/web/WebDevice.h"
#include "engine/core/Runtime.h"

namespace device {

class WebSession {
public:
    WebSession(WebDevice& device, engine::Runtime& runtime);
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // Registers the input handlers and starts the animation-frame loop.
    void start();
    // One animation frame at page time `nowMs`.
    bool animationFrame(double nowMs);
    // Work that need not delay the first picture: run once, at the start of the animation
    // frame after the first drawn one (the first is on the screen by then).
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

    // A finger landed (0), moved (1), lifted (2) or was taken by the browser (3, it presses
    // nothing) at (fx, fy), fractions of the canvas with y down.
    void touch(long long finger, int phase, float fx, float fy);
    void pageHidden(bool hidden);
    void windowFocus(bool focused);
    FrameDriver& driver() { return driver_; }

    // Test and tool entry: loads the route's scene and plays it at its frame time,
    // `speed` runtime frames to an animation frame; false with one log line on a bad route.
    bool replay(const std::string& routeJson, int speed);
    // The scene, the frames run, whether a replay is feeding, the surface's size, when the
    // first frame was drawn (page time, ms since navigation), the joystick's values and the
    // last picture sample.
    std::string stateJson() const;
    // {"shown": whether an active object has the name, "text": its UI text}.
    std::string textJson(const std::string& name) const;
    // Asks for a 16 x 16 sample of the next drawn frame's pixels (see stateJson).
    void samplePicture() { samplePending_ = true; }
    // Benchmark entry: runs and draws `frames` frames of 1/60 s back to back, each waited
    // for until its pixels are done (or only the last); the mean milliseconds per frame.
    double measureFrames(int frames, bool waitEach);

private:
    void afterDraw();
    void sample();

    WebDevice& device_;
    engine::Runtime& runtime_;
    FrameDriver driver_;
    double lastMs_ = -1;
    app::RouteFeeder* feeder_ = nullptr;
    float replayDt_ = 0;
    int replaySpeed_ = 1;
    bool samplePending_ = false;
    std::string picture_ = "null";
    double firstFrameMs_ = -1;
    std::function<void()> afterFirstFrame_;
};

}  // namespace device
