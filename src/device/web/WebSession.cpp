#include "device/web/WebSession.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <nlohmann/json.hpp>

#include "device/Gl.h"
#include "device/UiView.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace device {

namespace {

constexpr float maxFrameTime = 0.1f;
constexpr float resumeFrameTime = 1.0f / 60.0f;
constexpr int maxReplaySpeed = 16;
// A released or cancelled finger that is off the canvas presses nothing.
constexpr float offCanvas = -1e6f;

const char* gameKey(const char* code) {
    static const std::pair<const char*, const char*> keys[] = {
        {"KeyW", "w"}, {"KeyA", "a"}, {"KeyS", "s"}, {"KeyD", "d"}, {"Escape", "escape"}};
    for (const auto& [web, game] : keys)
        if (std::strcmp(code, web) == 0) return game;
    return nullptr;
}

WebSession& sessionOf(void* data) { return *static_cast<WebSession*>(data); }

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    WebSession& session = sessionOf(data);
    double w = 0, h = 0;
    emscripten_get_element_css_size(WebDevice::canvasId, &w, &h);
    if (w <= 0 || h <= 0) return EM_TRUE;
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebSession::Down
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebSession::Move
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? WebSession::Up
                                                           : WebSession::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        session.pointer(t.identifier, static_cast<float>(t.targetX / w), static_cast<float>(t.targetY / h), phase);
    }
    return EM_TRUE;  // no mouse events made up from the touches, no scrolling or zoom
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && !(e->buttons & 1)) return EM_FALSE;
    double w = 0, h = 0;
    emscripten_get_element_css_size(WebDevice::canvasId, &w, &h);
    if (w <= 0 || h <= 0) return EM_TRUE;
    const int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebSession::Down
                      : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebSession::Up
                                                         : WebSession::Move;
    sessionOf(data).pointer(UiInput::mouse, static_cast<float>(e->targetX / w), static_cast<float>(e->targetY / h),
                            phase);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    if (!gameKey(e->code)) return EM_FALSE;  // the browser keeps every other key
    sessionOf(data).key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    return EM_TRUE;
}

EM_BOOL onAnimationFrame(double nowMs, void* data) { return sessionOf(data).animationFrame(nowMs) ? EM_TRUE : EM_FALSE; }

}  // namespace

WebSession::WebSession(WebDevice& device, engine::Runtime& runtime)
    : device_(device), runtime_(runtime), ui_(runtime) {}

WebSession::~WebSession() { runtime_.setFrameObserver(nullptr); }

void WebSession::start() {
    const char* canvas = WebDevice::canvasId;
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    runtime_.setFrameObserver([this] {
        if (drawThisFrame_) draw();
    });
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

bool WebSession::animationFrame(double nowMs) {
    device_.fitCanvas();
    float dt = nextFrameTime(nowMs);
    const bool replaying = feeder_ && !feeder_->finished();
    const int frames = replaying ? replaySpeed_ : 1;
    if (replaying) dt = replayDt_;
    for (int i = 0; i < frames; ++i) {
        device_.ads.advance(dt);
        if (device_.ads.showing() != adShown_) {
            adShown_ = device_.ads.showing();
            letGo();
        }
        drawThisFrame_ = i + 1 == frames;
        const bool sceneChanges = runtime_.sceneLoadPending();
        runtime_.frame(dt);
        if (sceneChanges) feeder_ = nullptr;  // the feeder went with its scene
    }
    drawThisFrame_ = true;
    return true;
}

float WebSession::nextFrameTime(double nowMs) {
    const double elapsed = lastMs_ < 0 ? resumeFrameTime : (nowMs - lastMs_) / 1000.0;
    lastMs_ = nowMs;
    float dt = std::min(static_cast<float>(elapsed), maxFrameTime);
    if (clampNext_) dt = std::min(dt, resumeFrameTime);
    clampNext_ = false;
    return dt > 0 ? dt : resumeFrameTime;
}

void WebSession::pointer(UiInput::PointerId id, float fx, float fy, int phase) {
    // Canvas fractions (y down) to canvas units (y up).
    const Canvas canvas = Canvas::forWindow(device_.width(), device_.height());
    float x = fx * Canvas::width, y = (1 - fy) * canvas.height;
    if (phase == Cancel) x = y = offCanvas;
    if (device_.ads.showing()) {
        if (phase == Up) device_.ads.pointerUp(canvas, x, y);
        return;
    }
    if (phase == Down) ui_.pointerDown(id, x, y);
    else if (phase == Move) ui_.pointerMove(id, x, y);
    else ui_.pointerUp(id, x, y);
}

void WebSession::key(const char* code, bool down, bool repeat) {
    if (repeat || device_.ads.showing()) return;
    const char* name = gameKey(code);
    if (!name) return;
    runtime_.input().setKey(name, down);
    if (down && std::strcmp(name, "escape") == 0) pressPause();
}

void WebSession::pressPause() {
    // The pause button is shown only during play; pressing it is what the player would do.
    if (auto pause = runtime_.findActive("PauseButton"))
        if (pause->find<engine::Button>()) runtime_.press(*pause);
}

void WebSession::letGo() {
    ui_.cancelAll();
    runtime_.input().releaseAll();
}

void WebSession::windowFocus(bool focused) {
    if (focused) {
        device_.audio.setPaused(hidden_);
        clampNext_ = true;
        return;
    }
    letGo();
    pressPause();
    device_.audio.setPaused(true);
}

void WebSession::pageHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (!hidden) {
        device_.audio.setPaused(false);
        clampNext_ = true;
        return;
    }
    windowFocus(false);
    // The browser may end a hidden page without warning: save now. The pause press lands at
    // the first frame after the page shows again, before anything moves.
    runtime_.quit();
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
    state["picture"] = nlohmann::json::parse(picture_);
    return state.dump();
}

std::string WebSession::textJson(const std::string& name) const {
    const auto object = runtime_.findActive(name);
    const auto* text = object ? object->find<engine::UIText>() : nullptr;
    return nlohmann::json{{"shown", static_cast<bool>(object)}, {"text", text ? text->text() : ""}}.dump();
}

void WebSession::draw() {
    const int width = device_.width(), height = device_.height();
    device_.scene->draw(runtime_, width, height);
    const Canvas canvas = Canvas::forWindow(width, height);
    ui_.setLayout(layoutUi(runtime_, canvas));
    UiPainter& painter = *device_.painter;
    painter.begin(canvas, width, height);
    drawUi(ui_.layout(), ui_, painter, *device_.textures);
    device_.ads.draw(painter, canvas);
    painter.end();
    if (samplePending_) sample();
    if (firstFrameMs_ < 0) firstFrameMs_ = emscripten_get_now();
}

double WebSession::measureFrames(int frames) {
    frames = std::clamp(frames, 1, 100000);
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        runtime_.frame(1.0f / 60.0f);
        unsigned char pixel[4];
        gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return (emscripten_get_now() - start) / frames;
}

void WebSession::sample() {
    // A 16 x 16 grid of pixels: how many colours it holds, and the colours themselves.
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

}  // namespace device
