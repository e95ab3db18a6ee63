#pragma once
// The browser's frame loop and input. Frames run on the browser's animation frames with the
// real elapsed time (clamped to 0.1 s; the runtime steps physics at its fixed rate); touches
// (every finger on its own), the mouse and W A S D reach the UI and the game as in the
// window. Leaving the page pauses a run in play and runs the quit hooks, as a phone's
// background does; losing the window's focus pauses too.
#include <memory>
#include <optional>
#include <string>

#include "app/Replay.h"
#include "device/UiInput.h"
#include "device/UiLayout.h"
#include "device/web/WebDevice.h"
#include "engine/core/Runtime.h"

namespace device {

class WebSession {
public:
    WebSession(WebDevice& device, engine::Runtime& runtime);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // Registers the input handlers and starts the animation-frame loop.
    void start();

    // The page was hidden (tab switched, app left, screen off, page closed) or shown again.
    void pageHidden(bool hidden);
    void windowFocus(bool focused);

    // Input, in fractions of the canvas (x right, y down) as the page delivers it.
    void pointer(UiInput::PointerId id, float fx, float fy, int phase);
    void key(const char* code, bool down, bool repeat);

    // Test and tool entry: loads the route's scene and plays it at its frame time,
    // `speed` runtime frames to an animation frame; false with one log line on a bad route.
    bool replay(const std::string& routeJson, int speed);
    // The frames run, the scene, whether a replay is still feeding, the last picture sample.
    std::string stateJson() const;
    // {"shown": whether an active object has the name, "text": its UI text}.
    std::string textJson(const std::string& name) const;
    // Asks the next drawn frame to sample its picture (see stateJson).
    void samplePicture() { samplePending_ = true; }
    // Benchmark entry: runs and draws `frames` frames of 1/60 s back to back, each waited
    // for until its pixels are done; the mean milliseconds per frame.
    double measureFrames(int frames);

    enum Phase { Down = 0, Move = 1, Up = 2, Cancel = 3 };

    // One animation frame: the frame time, the ads' clock, one runtime frame (it draws).
    bool animationFrame(double nowMs);

private:
    float nextFrameTime(double nowMs);
    void draw();
    void sample();
    void pressPause();
    void letGo();

    WebDevice& device_;
    engine::Runtime& runtime_;
    UiInput ui_;
    bool hidden_ = false;
    bool clampNext_ = false;
    bool adShown_ = false;
    bool drawThisFrame_ = true;
    double lastMs_ = -1;
    app::RouteFeeder* feeder_ = nullptr;
    float replayDt_ = 0;
    int replaySpeed_ = 1;
    bool samplePending_ = false;
    std::string picture_ = "null";
    double firstFrameMs_ = -1;  // page time (since navigation) when the first frame was drawn
};

}  // namespace device
