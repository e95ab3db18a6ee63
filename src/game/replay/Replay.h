#pragma once
// Routes: the recorded inputs of one run of a level (the autopilot writes them), and their
// replay. A route file is JSON:
//   { "scene": "Level 7", "dt": 0.0166666675,
//     "frames": [ { "h": 0, "v": 1, "jump": false }, ... ] }
// frames[i] holds the joystick values and whether the jump button is pressed for the
// (i+1)-th frame after the scene has loaded. Replaying runs the scene at the route's fixed
// frame time, so the run is the recorded one, frame for frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Runtime;
}

namespace game {

struct RouteFrame {
    float h = 0;
    float v = 0;
    bool jump = false;
};

struct Route {
    std::string scene;
    float dt = 1.0f / 60.0f;
    std::vector<RouteFrame> frames;
};

inline constexpr std::size_t maxRouteBytes = 64u << 20;
inline constexpr std::size_t maxRouteFrames = 1000000;

// Parses a route; on bad input returns nullopt and sets *error (which names the problem).
std::optional<Route> parseRoute(const std::string& json, std::string* error);
std::optional<Route> readRoute(const std::string& path, std::string* error);
std::string routeJson(const Route& route);
// Replaces the file atomically; false with *error when it cannot be written.
bool writeRoute(const Route& route, const std::string& path, std::string* error);

// Feeds a route into the running scene: the joystick values go to the scene's joystick
// (which applies its own snapping) and a jump presses the object named "Jump". It sits on
// the ball after the ball's own components, so at the end of each frame it sets up the
// inputs of the next one; after the last recorded frame the joystick rests at 0.
class RouteFeeder : public engine::Component {
public:
    RouteFeeder(engine::Runtime& runtime, Route route) : host_(runtime), route_(std::move(route)) {}
    void eachFrame() override { feedNext(); }
    // Applies the inputs of the next recorded frame (the first call: frame 1).
    void feedNext();
    std::size_t fed() const { return next_; }
    bool finished() const { return next_ >= route_.frames.size(); }

private:
    void pressJump();
    engine::Runtime& host_;  // presses the jump button, which only the application may do
    Route route_;
    std::size_t next_ = 0;
    bool heldJump_ = false;           // the first frame's jump, pressed after that frame
    bool missingJumpLogged_ = false;  // a scene without a jump button is told once
};

// Attaches a feeder to the current scene's ball (the object named "Player") and feeds the
// first frame. Returns nullptr, with one log line, when the scene has no ball.
RouteFeeder* startReplay(engine::Runtime& runtime, const Route& route);

}  // namespace game
