/*
 * Converts routes between JSON text and Route values, and plays one into a running scene.
 * readRoute loads a file and passes its text to parseRoute, which checks the whole document before
 * it returns a route; routeJson and writeRoute go the other way. startReplay attaches a
 * RouteFeeder to the "Player" object, and each feedNext call then sets the joystick and handles
 * the jump for one frame. Readers and writers put the reason for a failure in *error, so that
 * pointer must not be null.
 */
#include "app/Replay.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Files.h"
#include "engine/services/JsonDepth.h"
#include "engine/ui/Joystick.h"

namespace app {

namespace {

using nlohmann::json;

// These floats are compared with the route's dt as a double. Widened, 0.0001f lies just below
// 0.0001 and 0.1f just above 0.1, so a route written with either decimal limit is accepted.
constexpr float minDt = 0.0001f;
constexpr float maxDt = 0.1f;

bool fail(std::string* error, std::string what) {
    *error = std::move(what);
    return false;
}

// Leaves out untouched when the key is absent or its value is refused, so the frame's default
// stands.
bool readAxis(const json& frame, const char* key, float& out, std::size_t index, std::string* error) {
    const auto it = frame.find(key);
    if (it == frame.end()) return true;  // an absent axis rests at 0
    // A value of another type becomes NAN, so the one finite check refuses strings and null as
    // well as numbers beyond a float's range, such as 1e39.
    const float value = it->is_number() ? static_cast<float>(it->get<double>()) : NAN;
    if (!std::isfinite(value))
        return fail(error, "frame " + std::to_string(index) + ": \"" + key + "\" is not a number a float can hold");
    out = value;
    return true;
}

// Overwrites only the fields whose keys are present and ignores unknown keys. The index serves the
// messages alone and counts from zero.
bool readFrame(const json& j, std::size_t index, RouteFrame& frame, std::string* error) {
    if (!j.is_object()) return fail(error, "frame " + std::to_string(index) + " is not an object");
    if (!readAxis(j, "h", frame.h, index, error) || !readAxis(j, "v", frame.v, index, error)) return false;
    if (const auto it = j.find("jump"); it != j.end()) {
        if (!it->is_boolean()) return fail(error, "frame " + std::to_string(index) + ": \"jump\" is not true or false");
        frame.jump = it->get<bool>();
    }
    return true;
}

// Shortest text that reads back as the same float.
std::string number(float value) {
    // Nine significant digits identify any finite float: 0.1f prints as 0.100000001 and reads back
    // unchanged. Such text needs at most 15 characters, so the buffer has room to spare.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

}  // namespace

std::optional<Route> parseRoute(const std::string& text, std::string* error) {
    // Runs before json::parse, so a text whose nesting is refused never reaches the parser.
    if (const std::string deep = engine::jsonNestingProblem(text); !deep.empty()) {
        *error = deep;
        return std::nullopt;
    }
    json root;
    try {
        // The false makes a syntax error return a discarded value instead of throwing, which is
        // why is_discarded is tested below.
        root = json::parse(text, nullptr, false);
    } catch (const std::bad_alloc&) {
        *error = "too large to read";
        return std::nullopt;
    }
    if (root.is_discarded()) {
        *error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        *error = "the route is not a JSON object";
        return std::nullopt;
    }
    Route route;
    const auto scene = root.find("scene");
    if (scene == root.end() || !scene->is_string() || scene->get<std::string>().empty()) {
        *error = "\"scene\" must name a scene";
        return std::nullopt;
    }
    route.scene = scene->get<std::string>();
    const auto dt = root.find("dt");
    if (dt == root.end() || !dt->is_number() || !(dt->get<double>() >= minDt && dt->get<double>() <= maxDt)) {
        *error = "\"dt\" must be a frame time from 0.0001 to 0.1 seconds";
        return std::nullopt;
    }
    route.dt = static_cast<float>(dt->get<double>());
    const auto frames = root.find("frames");
    if (frames == root.end() || !frames->is_array()) {
        *error = "\"frames\" must be an array";
        return std::nullopt;
    }
    // Checked before the resize, so an oversized array does not cost a second large allocation.
    if (frames->size() > maxRouteFrames) {
        *error = "more than " + std::to_string(maxRouteFrames) + " frames";
        return std::nullopt;
    }
    route.frames.resize(frames->size());
    for (std::size_t i = 0; i < frames->size(); ++i)
        if (!readFrame((*frames)[i], i, route.frames[i], error)) return std::nullopt;
    return route;
}

std::optional<Route> readRoute(const std::string& path, std::string* error) {
    std::optional<std::vector<unsigned char>> bytes;
    try {
        bytes = engine::files::read(path, maxRouteBytes);
    } catch (const engine::FileError& e) {
        *error = e.what();
        return std::nullopt;
    }
    if (!bytes) {
        *error = path + ": no such file";
        return std::nullopt;
    }
    std::optional<Route> route;
    // parseRoute catches a failed allocation only around its parse; copying the bytes or growing
    // the frames can still throw, and that lands here.
    try {
        route = parseRoute(std::string(bytes->begin(), bytes->end()), error);
    } catch (const std::bad_alloc&) {
        *error = "too large to read";
    }
    if (!route) *error = path + ": " + *error;
    return route;
}

std::string routeJson(const Route& route) {
    std::string out = "{ \"scene\": " + json(route.scene).dump() + ", \"dt\": " + number(route.dt) +
                      ",\n  \"frames\": [";
    for (std::size_t i = 0; i < route.frames.size(); ++i) {
        const RouteFrame& f = route.frames[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    { \"h\": " + number(f.h) + ", \"v\": " + number(f.v) +
               ", \"jump\": " + (f.jump ? "true" : "false") + " }";
    }
    out += " ] }\n";
    return out;
}

bool writeRoute(const Route& route, const std::string& path, std::string* error) {
    try {
        engine::files::replace(path, routeJson(route));
        return true;
    } catch (const engine::FileError& e) {
        *error = e.what();
        return false;
    }
}

// Takes one frame per call and moves next_ on until it equals the frame count. Later calls send
// the resting frame, so the stick does not keep the route's last push.
void RouteFeeder::feedNext() {
    const RouteFrame rest;
    const bool first = next_ == 0;
    const RouteFrame& f = next_ < route_.frames.size() ? route_.frames[next_] : rest;
    if (next_ < route_.frames.size()) ++next_;
    if (auto joystick = runtime().findJoystick()) joystick->setInput(f.h, f.v);
    // Presses are handled before the starts of a frame, so one made before the first frame
    // would reach the scene before its components have started. The first frame's jump is
    // pressed after that frame instead, still inside the countdown, where it does the same.
    if (first) {
        heldJump_ = f.jump;
        return;
    }
    if (f.jump || std::exchange(heldJump_, false)) pressJump();
}

void RouteFeeder::pressJump() {
    if (auto jump = runtime().findActive("Jump")) {
        runtime().press(*jump);
    } else if (!missingJumpLogged_) {
        // Logged once per feeder, however many jumps follow. next_ has already moved on, so a jump
        // in frames[4] is reported as frame 5.
        missingJumpLogged_ = true;
        runtime().log().warning("replay: frame " + std::to_string(next_) +
                                " presses the jump, but no active object is named \"Jump\"");
    }
}

// Call this with the route's scene loaded and before its first frame runs, because frame 0 is fed
// at once. The returned pointer does not own the feeder: it must be dropped when the ball's scene
// goes.
RouteFeeder* startReplay(engine::Runtime& runtime, const Route& route) {
    engine::GameObject* ball = runtime.findAny("Player");
    if (!ball) {
        runtime.log().warning("replay: the scene \"" + runtime.activeSceneName() + "\" has no object named \"Player\"");
        return nullptr;
    }
    auto feeder = std::make_shared<RouteFeeder>(route);
    RouteFeeder* raw = feeder.get();
    ball->attach(std::move(feeder));
    raw->feedNext();
    return raw;
}

}  // namespace app
