/*
 * Reads the scene catalogue, picks the warnings out of a log, and plays a level by holding the
 * movement keys. The flight reads the route points once, then in each frame aims at the route's
 * position for the height the ball is about to reach.
 */
#include "Content.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace content {

std::string scenesDir() { return std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes"; }

std::vector<std::string> catalogScenes() {
    std::ifstream in(scenesDir() + "/catalog.json");
    std::stringstream ss;
    ss << in.rdbuf();
    // The ordered type keeps the names in the order of the file.
    const auto catalog = nlohmann::ordered_json::parse(ss.str());
    std::vector<std::string> names;
    for (const auto& [name, file] : catalog["scenes"].items()) names.push_back(name);
    return names;
}

std::vector<std::string> warnings(const engine::Log& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.level == engine::Log::Level::Warning) out.push_back(line.text);
    return out;
}

namespace {

std::string routeName(int i) { return std::string("Route ") + (i < 10 ? "0" : "") + std::to_string(i); }

// The points must run from high to low. A height beyond either end gives that end point; between
// points at 10 and 0, a height of 7.5 gives t = 0.25.
engine::Vec3 along(const std::vector<engine::Vec3>& route, float y) {
    if (y >= route.front().y) return route.front();
    for (std::size_t i = 1; i < route.size(); ++i)
        if (y >= route[i].y) {
            const float t = (route[i - 1].y - y) / (route[i - 1].y - route[i].y);
            return route[i - 1] + (route[i] - route[i - 1]) * t;
        }
    return route.back();
}

void steer(support::Harness& h, bool want, const char* key) { want ? h.hold(key) : h.release(key); }

}  // namespace

bool flyRoute(support::Harness& h, int maxFrames, const std::function<void()>& afterFrame) {
    std::vector<engine::Vec3> route;
    // Counting stops at the first number not in the scene, so the points must be numbered from 00
    // without a gap.
    for (int i = 0; h.exists(routeName(i)); ++i) route.push_back(h.object(routeName(i)).transform().position());
    if (route.size() < 2) return false;
    engine::GameObject& ball = h.object("Player");
    engine::GameObject& complete = h.object("LevelCompletePanel");
    engine::GameObject& gameOver = h.object("GameOverPanel");
    constexpr float deadBand = 0.04f;
    for (int f = 0; f < maxFrames; ++f) {
        if (gameOver.activeInHierarchy()) break;
        if (complete.activeInHierarchy()) break;
        const engine::Vec3 at = ball.transform().position();
        const engine::Vec3 target = along(route, at.y - 20.0f / 60);  // where the ball is next frame
        // Within 0.04 of the target both keys of the axis are released, which keeps the ball from
        // swinging around it.
        steer(h, target.x > at.x + deadBand, "d");
        steer(h, target.x < at.x - deadBand, "a");
        steer(h, target.z > at.z + deadBand, "w");
        steer(h, target.z < at.z - deadBand, "s");
        h.frames(1);
        if (afterFrame) afterFrame();
    }
    // Keys still held would go on steering after the flight.
    for (const char* key : {"w", "a", "s", "d"}) h.release(key);
    return complete.activeInHierarchy() && !gameOver.activeInHierarchy();
}

}  // namespace content
