#include "game/replay/Replay.h"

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
#include "game/assembly/Vocabulary.h"

namespace game {

namespace {

using nlohmann::json;

constexpr float minDt = 0.0001f;
constexpr float maxDt = 0.1f;

// Reads a route as the parser walks the text, without building its tree: the frames go
// straight into the route, so reading costs about the memory of the frames whatever else
// the file holds, and a file with too many frames stops at the first one too many. Values
// of keys the route does not know are walked past, not kept. Depth 1 is inside the route's
// object, 2 inside the frames array, 3 inside one frame.
class RouteReader : public nlohmann::json_sax<json> {
public:
    Route route;
    std::string problem;       // what stopped the reading: bad JSON, not an object, too many frames
    std::string frameProblem;  // the first bad frame, told after the route's own keys
    bool sceneGiven = false, dtGiven = false, framesGiven = false;
    double dt = 0;

    bool null() override { return value(Kind::Other); }
    bool boolean(bool b) override { return value(Kind::Boolean, 0, b); }
    bool number_integer(number_integer_t n) override { return value(Kind::Number, static_cast<double>(n)); }
    bool number_unsigned(number_unsigned_t n) override { return value(Kind::Number, static_cast<double>(n)); }
    bool number_float(number_float_t n, const string_t&) override { return value(Kind::Number, n); }
    bool string(string_t& text) override { return value(Kind::String, 0, false, &text); }
    bool binary(binary_t&) override { return value(Kind::Other); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        if (depth_ == 1) key_ = name;
        if (depth_ == 3) frameKey_ = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        problem = "not valid JSON";
        return false;
    }

private:
    enum class Kind { Number, Boolean, String, Other, Container };

    // A value of any kind where the parser stands; containers are told by open().
    bool value(Kind kind, double number = 0, bool flag = false, const std::string* text = nullptr) {
        if (depth_ == 0) problem = "the route is not a JSON object";
        if (depth_ == 1) routeValue(kind, number, text);
        if (depth_ == 2 && inFrames_) return frame(kind == Kind::Container);
        if (depth_ == 3 && inFrames_) frameValue(kind, number, flag);
        return problem.empty();
    }

    void routeValue(Kind kind, double number, const std::string* text) {
        if (key_ == "scene") {
            sceneGiven = kind == Kind::String && !text->empty();
            if (sceneGiven) route.scene = *text;
        } else if (key_ == "dt") {
            dtGiven = kind == Kind::Number;
            dt = number;
        } else if (key_ == "frames") {
            framesGiven = false;  // an array comes through open()
        }
    }

    // A new entry of the frames array, refused beyond the most a route may have.
    bool frame(bool isObject) {
        if (route.frames.size() >= maxRouteFrames) {
            problem = "more than " + std::to_string(maxRouteFrames) + " frames";
            return false;
        }
        route.frames.emplace_back();
        if (!isObject) badFrame(" is not an object");
        return true;
    }

    void frameValue(Kind kind, double number, bool flag) {
        RouteFrame& f = route.frames.back();
        if (frameKey_ == "h" || frameKey_ == "v") {
            const float axis = kind == Kind::Number ? static_cast<float>(number) : NAN;
            if (!std::isfinite(axis)) badFrame(": \"" + frameKey_ + "\" is not a number a float can hold");
            (frameKey_ == "h" ? f.h : f.v) = axis;
        } else if (frameKey_ == "jump") {
            if (kind != Kind::Boolean) badFrame(": \"jump\" is not true or false");
            f.jump = flag;
        }
    }

    void badFrame(const std::string& what) {
        if (frameProblem.empty()) frameProblem = "frame " + std::to_string(route.frames.size() - 1) + what;
    }

    bool open(bool isObject) {
        if (depth_ == 0 && !isObject) problem = "the route is not a JSON object";
        if (depth_ == 1 && key_ == "frames" && !isObject) {
            framesGiven = inFrames_ = true;
            route.frames.clear();
            frameProblem.clear();
        } else if (depth_ >= 1 && !value(Kind::Container)) {
            return false;
        }
        ++depth_;
        return problem.empty();
    }

    bool close() {
        if (--depth_ == 1) inFrames_ = false;  // only the frames array is open at depth 2 then
        return true;
    }

    int depth_ = 0;
    bool inFrames_ = false;
    std::string key_;       // the route's key whose value is being read
    std::string frameKey_;  // the frame's key whose value is being read
};

// Shortest text that reads back as the same float.
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

}  // namespace

std::optional<Route> parseRoute(const std::string& text, std::string* error) {
    if (const std::string deep = engine::jsonNestingProblem(text); !deep.empty()) {
        *error = deep;
        return std::nullopt;
    }
    RouteReader reader;
    json::sax_parse(text, &reader);
    auto refuse = [&](std::string why) {
        *error = std::move(why);
        return std::nullopt;
    };
    if (!reader.problem.empty()) return refuse(reader.problem);
    if (!reader.sceneGiven) return refuse("\"scene\" must name a scene");
    if (!reader.dtGiven || !(reader.dt >= minDt && reader.dt <= maxDt))
        return refuse("\"dt\" must be a frame time from 0.0001 to 0.1 seconds");
    if (!reader.framesGiven) return refuse("\"frames\" must be an array");
    if (!reader.frameProblem.empty()) return refuse(reader.frameProblem);
    reader.route.dt = static_cast<float>(reader.dt);
    return reader.route;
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

void RouteFeeder::feedNext() {
    const RouteFrame rest;
    const bool first = next_ == 0;
    const RouteFrame& f = next_ < route_.frames.size() ? route_.frames[next_] : rest;
    if (next_ < route_.frames.size()) ++next_;
    if (auto joystick = host_.findJoystick()) joystick->setInput(f.h, f.v);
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
    if (auto jump = host_.findActive(names::Jump)) {
        host_.press(*jump);
    } else if (!missingJumpLogged_) {
        missingJumpLogged_ = true;
        host_.log().warning("replay: frame " + std::to_string(next_) +
                                " presses the jump, but no active object is named \"Jump\"");
    }
}

RouteFeeder* startReplay(engine::Runtime& runtime, const Route& route) {
    engine::GameObject* ball = runtime.findAny(names::Player);
    if (!ball) {
        runtime.log().warning("replay: the scene \"" + runtime.activeSceneName() + "\" has no object named \"Player\"");
        return nullptr;
    }
    auto feeder = std::make_shared<RouteFeeder>(runtime, route);
    RouteFeeder* raw = feeder.get();
    ball->attach(std::move(feeder));
    raw->feedNext();
    return raw;
}

}  // namespace game
