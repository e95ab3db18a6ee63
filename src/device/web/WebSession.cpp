/*
 * Connects the page's events and animation frames to the frame driver. Mouse, key and touch input
 * goes to the driver's controls as it arrives, while gamepads are polled once per animation frame,
 * before the game's frames run. The callbacks registered in start hold the session as a plain
 * pointer, so it must outlive them. Focus and visibility changes go straight to the driver, and in
 * the background animation frames only keep the clock up to date.
 */
#include "device/web/WebSession.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <utility>

namespace device {

namespace {

// Where a cancelled finger is let go: off the canvas, so it presses nothing.
constexpr float offCanvas = -10;

// These codes name a key's place on the keyboard, not its letter: on a French layout KeyW is the
// key marked Z, so the four movement keys keep their shape.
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
    // A canvas without a size is refused because onMouse divides by both sides.
    return *w > 0 && *h > 0;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    const bool move = type == EMSCRIPTEN_EVENT_MOUSEMOVE;
    // The field buttons is a bit set of those held, with bit 0 the left one, while button is the
    // one that changed, with 0 the left one. So a move counts only while the left button is down,
    // and a press or release only when it is the left button's.
    if (move ? !(e->buttons & 1) : e->button != 0) return EM_FALSE;
    double w = 0, h = 0;
    if (!canvasSize(&w, &h)) return EM_TRUE;
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::Down
                               : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::Up
                                                                  : PointerPhase::Move;
    // The position becomes a fraction of the canvas: 270 CSS pixels into a width of 1080 gives
    // 0.25.
    sessionOf(data).driver().controls().pointer(UiInput::mouse, phase, static_cast<float>(e->targetX / w),
                                                static_cast<float>(e->targetY / h));
    return EM_TRUE;
}

EM_JS(int, hasTouchScreen, (), { return navigator.maxTouchPoints > 0 || 'ontouchstart' in window ? 1 : 0; });

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    const Key key = keyOf(e->code);
    if (key == Key::Other) return EM_FALSE;  // the browser keeps every other key
    sessionOf(data).keyUsed();
    // A held key sends keydown again and again; only the first goes on to the controls. The
    // repeats still return EM_TRUE, which keeps the browser from scrolling the page on Space or
    // the up arrow.
    if (!e->repeat) sessionOf(data).driver().controls().key(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

// EM_FALSE would end the loop for good; animationFrame returns true even in the background, so the
// loop lives on.
EM_BOOL onAnimationFrame(double nowMs, void* data) { return sessionOf(data).animationFrame(nowMs) ? EM_TRUE : EM_FALSE; }

}  // namespace

WebSession::WebSession(WebDevice& device, engine::Runtime& runtime, const Roles& roles)
    : device_(device),
      runtime_(runtime),
      driver_(runtime,
              {device.ads, *device.drawing.textures, *device.drawing.scene, *device.drawing.painter, device.audio},
              {.roles = roles}),
      keyHint_(roles.keyHint) {}

void WebSession::start() {
    touchScreen_ = hasTouchScreen() != 0;
    const char* canvas = WebDevice::canvasId;
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

bool WebSession::animationFrame(double nowMs) {
    // Waits for the callback after the first drawn frame, so the browser can show that picture
    // before the work starts. The exchange empties the member before the call, so the work runs
    // once.
    if (drawnOnce_ && afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
    // A negative lastMs_ means no callback came before, so a fixed time stands in. Later, 1016 ms
    // after 1000 ms gives 0.016 s.
    const float elapsed = lastMs_ < 0 ? FrameDriver::resumeFrameTime : static_cast<float>((nowMs - lastMs_) / 1000);
    // Set before the background check, so that time spent there with callbacks still coming does
    // not add up to one long step.
    lastMs_ = nowMs;
    if (driver_.background()) return true;
    gamepads_.poll(driver_.controls().pad());
    device_.fitCanvas();
    float dt = elapsed;
    const int paced = pace_ ? pace_->framesNext(&dt) : 0;
    // Without a pace, or when it asks for 0 frames, one frame runs with the elapsed time; when it
    // asks for 3, three run with its dt before the next picture.
    for (int i = 0; i < (paced > 0 ? paced : 1); ++i) {
        const bool sceneChanges = runtime_.sceneLoadPending();
        // Repeated before each frame, since a scene loaded by the frame before may have brought
        // the hint back.
        hideKeyHint();
        driver_.frame(paced > 0 ? dt : elapsed, device_.width(), device_.height());
        if (pace_) pace_->frameRan(sceneChanges);
    }
    if (pace_) pace_->drawn();
    drawnOnce_ = true;
    return true;
}

void WebSession::hideKeyHint() {
    // The hint naming the keys is shown where there is no touch screen, or once a key was used.
    if (!touchScreen_ || keysUsed_ || keyHint_.empty()) return;
    if (const auto hint = runtime_.findActive(keyHint_)) hint->setActive(false);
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

}  // namespace device
