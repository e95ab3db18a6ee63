#include "device/web/WebSession.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <nlohmann/json.hpp>

#include "device/Gl.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIText.h"

namespace device {

namespace {

constexpr int maxReplaySpeed = 16;
// Where a cancelled finger is let go: off the canvas, so it presses nothing.
constexpr float offCanvas = -10;

Key keyOf(const char* code) {
    static const std::pair<const char*, Key> keys[] = {{"KeyW", Key::W},      {"KeyA", Key::A},
                                                       {"KeyS", Key::S},      {"KeyD", Key::D},
                                                       {"Space", Key::Jump},  {"ArrowUp", Key::Jump},
                                                       {"Escape", Key::Escape}};
    for (const auto& [web, key] : keys)
        if (std::strcmp(code, web) == 0) return key;
    return Key::Other;
}

WebSession& sessionOf(void* data) { return *static_cast<WebSession*>(data); }

bool canvasSize(double* w, double* h) {
    emscripten_get_element_css_size(WebDevice::canvasId, w, h);
    return *w > 0 && *h > 0;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    const bool move = type == EMSCRIPTEN_EVENT_MOUSEMOVE;
    if (move ? !(e->buttons & 1) : e->button != 0) return EM_FALSE;
    double w = 0, h = 0;
    if (!canvasSize(&w, &h)) return EM_TRUE;
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::Down
                               : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::Up
                                                                  : PointerPhase::Move;
    sessionOf(data).driver().controls().pointer(UiInput::mouse, phase, static_cast<float>(e->targetX / w),
                                                static_cast<float>(e->targetY / h));
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    const Key key = keyOf(e->code);
    if (key == Key::Other) return EM_FALSE;  // the browser keeps every other key
    if (!e->repeat) sessionOf(data).driver().controls().key(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

EM_BOOL onAnimationFrame(double nowMs, void* data) { return sessionOf(data).animationFrame(nowMs) ? EM_TRUE : EM_FALSE; }

}  // namespace

WebSession::WebSession(WebDevice& device, engine::Runtime& runtime)
    : device_(device),
      runtime_(runtime),
      driver_(runtime,
              {device.ads, *device.drawing.textures, *device.drawing.scene, *device.drawing.painter,
               [&device](bool paused) { device.audio.setPaused(paused); }},
              {}) {
    device.ads.onShowing([&device](bool showing) { device.audio.setSilenced(showing); });
}

void WebSession::start() {
    const char* canvas = WebDevice::canvasId;
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

bool WebSession::animationFrame(double nowMs) {
    if (firstFrameMs_ >= 0 && afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
    const float elapsed = lastMs_ < 0 ? FrameDriver::resumeFrameTime : static_cast<float>((nowMs - lastMs_) / 1000);
    lastMs_ = nowMs;
    if (driver_.background()) return true;
    device_.fitCanvas();
    const bool replaying = feeder_ && !feeder_->finished();
    for (int i = 0; i < (replaying ? replaySpeed_ : 1); ++i) {
        const bool sceneChanges = runtime_.sceneLoadPending();
        driver_.frame(replaying ? replayDt_ : elapsed, device_.width(), device_.height());
        if (sceneChanges) feeder_ = nullptr;  // the feeder went with its scene
    }
    afterDraw();
    return true;
}

void WebSession::afterDraw() {
    if (samplePending_) sample();
    if (firstFrameMs_ < 0) firstFrameMs_ = emscripten_get_now();
}

void WebSession::touch(long long finger, int phase, float fx, float fy) {
    switch (phase) {
        case 0: driver_.controls().pointer(finger, PointerPhase::Down, fx, fy); break;
        case 1: driver_.controls().pointer(finger, PointerPhase::Move, fx, fy); break;
        case 2: driver_.controls().pointer(finger, PointerPhase::Up, fx, fy); break;
        default: driver_.controls().pointer(finger, PointerPhase::Up, offCanvas, offCanvas); break;
    }
}

void WebSession::windowFocus(bool focused) {
    if (focused) driver_.focusGained();
    else driver_.focusLost();
}

void WebSession::pageHidden(bool hidden) {
    // The browser may end a hidden page without warning: the background's quit hooks save.
    if (hidden) driver_.toBackground();
    else driver_.toForeground();
}

bool WebSession::replay(const std::string& routeJson, int speed) {
    std::string error;
    const auto route = app::parseRoute(routeJson, &error);
    if (!route) {
        runtime_.log().warning("replay: " + error);
        return false;
    }
    if (!runtime_.loadSceneNow(route->scene)) return false;
    feeder_ = app::startReplay(runtime_, *route);
    replayDt_ = route->dt;
    replaySpeed_ = std::clamp(speed, 1, maxReplaySpeed);
    return feeder_ != nullptr;
}

std::string WebSession::stateJson() const {
    nlohmann::json state = {{"scene", runtime_.activeSceneName()},
                            {"frames", runtime_.frameCount()},
                            {"replaying", feeder_ && !feeder_->finished()},
                            {"width", device_.width()},
                            {"height", device_.height()},
                            {"firstFrameMs", firstFrameMs_}};
    if (const auto joystick = runtime_.findJoystick())
        state["joystick"] = {joystick->horizontal(), joystick->vertical()};
    state["picture"] = nlohmann::json::parse(picture_);
    return state.dump();
}

std::string WebSession::textJson(const std::string& name) const {
    const auto object = runtime_.findActive(name);
    const auto* text = object ? object->find<engine::UIText>() : nullptr;
    return nlohmann::json{{"shown", static_cast<bool>(object)}, {"text", text ? text->text() : ""}}.dump();
}

void WebSession::sample() {
    // A 16 x 16 grid of pixels over the drawn frame: how many colours, and which.
    samplePending_ = false;
    constexpr int grid = 16;
    nlohmann::json colours = nlohmann::json::array();
    std::set<unsigned> distinct;
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int row = 0; row < grid; ++row) {
        for (int col = 0; col < grid; ++col) {
            unsigned char rgba[4] = {};
            const int x = (2 * col + 1) * device_.width() / (2 * grid);
            const int y = (2 * row + 1) * device_.height() / (2 * grid);
            gl::ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            const unsigned rgb = (rgba[0] << 16) | (rgba[1] << 8) | rgba[2];
            distinct.insert(rgb);
            colours.push_back(rgb);
        }
    }
    picture_ = nlohmann::json{{"frame", runtime_.frameCount()}, {"colours", distinct.size()}, {"grid", colours}}.dump();
}

double WebSession::measureFrames(int frames, bool waitEach) {
    frames = std::clamp(frames, 1, 100000);
    unsigned char pixel[4];
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        driver_.frame(1.0f / 60.0f, device_.width(), device_.height());
        if (waitEach || i + 1 == frames) gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return (emscripten_get_now() - start) / frames;
}

}  // namespace device
