/*
 * Lets a page replay routes, inspect the run and time frames through the web session. The object
 * registers itself as the session's pace; framesNext then supplies the replay's speed and frame
 * time, while frameRan and drawn report back. replay sets up the feeder those calls depend on, and
 * a requested picture sample waits for drawn, to be read later through stateJson.
 */
#include "app/web/TestHooks.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <set>
#include <nlohmann/json.hpp>

#include "device/Gl.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIText.h"

namespace app {

namespace {

constexpr int maxReplaySpeed = 16;

}  // namespace

TestHooks::TestHooks(device::WebDevice& device, device::WebSession& session, engine::Runtime& runtime)
    : device_(device), session_(session), runtime_(runtime) {
    // The session holds a plain pointer to this object until the destructor clears it, so the
    // session must outlive the hooks.
    session_.setPace(this);
}

TestHooks::~TestHooks() { session_.setPace(nullptr); }

int TestHooks::framesNext(float* dt) {
    // Without a running replay the answer is 0 and *dt is left unwritten.
    if (!feeder_ || feeder_->finished()) return 0;
    *dt = replayDt_;
    return replaySpeed_;
}

void TestHooks::frameRan(bool sceneChanged) {
    if (sceneChanged) feeder_ = nullptr;  // the feeder went with its scene
}

void TestHooks::drawn() {
    if (samplePending_) sample();
    // A negative value means nothing has been drawn yet, so only the first draw sets the time.
    if (firstFrameMs_ < 0) firstFrameMs_ = emscripten_get_now();
}

bool TestHooks::replay(const std::string& routeJson, int speed) {
    std::string error;
    const auto route = game::parseRoute(routeJson, &error);
    if (!route) {
        runtime_.log().warning("replay: " + error);
        return false;
    }
    if (!runtime_.loadSceneNow(route->scene)) return false;
    feeder_ = game::startReplay(runtime_, *route);
    replayDt_ = route->dt;
    // A speed of 0 becomes 1 and 40 becomes 16, so an active replay always asks for at least one
    // frame.
    replaySpeed_ = std::clamp(speed, 1, maxReplaySpeed);
    return feeder_ != nullptr;
}

std::string TestHooks::stateJson() const {
    nlohmann::json state = {{"scene", runtime_.activeSceneName()},
                            {"frames", runtime_.frameCount()},
                            {"replaying", feeder_ && !feeder_->finished()},
                            {"width", device_.width()},
                            {"height", device_.height()},
                            {"firstFrameMs", firstFrameMs_}};
    if (const auto joystick = runtime_.findJoystick())
        state["joystick"] = {joystick->horizontal(), joystick->vertical()};
    // picture_ holds JSON text, "null" until the first sample; parsing it nests the sample as a
    // value instead of a quoted string.
    state["picture"] = nlohmann::json::parse(picture_);
    return state.dump();
}

std::string TestHooks::textJson(const std::string& name) const {
    const auto object = runtime_.findActive(name);
    const auto* text = object ? object->find<engine::UIText>() : nullptr;
    // An active object without a UIText gives shown true with empty text.
    return nlohmann::json{{"shown", static_cast<bool>(object)}, {"text", text ? text->text() : ""}}.dump();
}

void TestHooks::sample() {
    // A 16 x 16 grid of pixels over the drawn frame: how many colours, and which.
    samplePending_ = false;
    constexpr int grid = 16;
    nlohmann::json colours = nlohmann::json::array();
    std::set<unsigned> distinct;
    device::gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int row = 0; row < grid; ++row) {
        for (int col = 0; col < grid; ++col) {
            unsigned char rgba[4] = {};
            // Takes the centre of each grid cell: at width 320 the columns run from 10 to 310,
            // never touching the edge. Row 0 is the bottom one, as GL counts y upwards.
            const int x = (2 * col + 1) * device_.width() / (2 * grid);
            const int y = (2 * row + 1) * device_.height() / (2 * grid);
            device::gl::ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            const unsigned rgb = (rgba[0] << 16) | (rgba[1] << 8) | rgba[2];
            distinct.insert(rgb);
            colours.push_back(rgb);
        }
    }
    picture_ = nlohmann::json{{"frame", runtime_.frameCount()}, {"colours", distinct.size()}, {"grid", colours}}.dump();
}

double TestHooks::measureFrames(int frames, bool waitEach) {
    frames = std::clamp(frames, 1, 100000);
    unsigned char pixel[4];
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        session_.driver().frame(1.0f / 60.0f, device_.width(), device_.height());
        // Reading a pixel back blocks until the drawing is done. The last frame is read in either
        // mode, so queued work is counted in the mean.
        if (waitEach || i + 1 == frames) device::gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return (emscripten_get_now() - start) / frames;
}

}  // namespace app
