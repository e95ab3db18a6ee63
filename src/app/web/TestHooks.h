#pragma once
// What the browser test and the browser benchmark ask of the running page: a route replayed
// at its frame time, the state of the run, an object's text, a sample of the drawn picture,
// and frames timed back to back.
#include <string>

#include "device/web/WebDevice.h"
#include "device/web/WebSession.h"
#include "engine/core/Runtime.h"
#include "game/replay/Replay.h"

namespace app {

class TestHooks : public device::WebSession::Pace {
public:
    TestHooks(device::WebDevice& device, device::WebSession& session, engine::Runtime& runtime);
    ~TestHooks() override;
    TestHooks(const TestHooks&) = delete;
    TestHooks& operator=(const TestHooks&) = delete;

    // Loads the route's scene and plays it at its frame time, `speed` runtime frames to an
    // animation frame; false with one log line on a bad route.
    bool replay(const std::string& routeJson, int speed);
    // The scene, the frames run, whether a replay is feeding, the surface's size, when the
    // first frame was drawn (page time, ms since navigation), the joystick's values and the
    // last picture sample.
    std::string stateJson() const;
    // {"shown": whether an active object has the name, "text": its UI text}.
    std::string textJson(const std::string& name) const;
    // Asks for a 16 x 16 sample of the next drawn frame's pixels (see stateJson).
    void samplePicture() { samplePending_ = true; }
    // Runs and draws `frames` frames of 1/60 s back to back, each waited for until its
    // pixels are done (or only the last); the mean milliseconds per frame.
    double measureFrames(int frames, bool waitEach);

    int framesNext(float* dt) override;
    void frameRan(bool sceneChanged) override;
    void drawn() override;

private:
    void sample();

    device::WebDevice& device_;
    device::WebSession& session_;
    engine::Runtime& runtime_;
    game::RouteFeeder* feeder_ = nullptr;
    float replayDt_ = 0;
    int replaySpeed_ = 1;
    bool samplePending_ = false;
    std::string picture_ = "null";
    double firstFrameMs_ = -1;
};

}  // namespace app
