/*
 * Routes keys, pointers and focus changes to the game's input, its UI or a showing ad. drawn
 * supplies the area and layout of the latest picture, which later pointer events are measured
 * against. Named buttons are pressed through tapNamed, whose result tells callers whether to try
 * something else.
 */
#include "device/Controls.h"

namespace device {

namespace {

const char* steeringKey(Key key) {
    switch (key) {
        case Key::W: return "w";
        case Key::A: return "a";
        case Key::S: return "s";
        case Key::D: return "d";
        default: return nullptr;
    }
}

}  // namespace

void Controls::drawn(const PlayArea& area, std::vector<UiElement> layout) {
    area_ = area;
    ui_.setLayout(std::move(layout));
    pad_.drawn(area.canvas);
    // Retries a pause that focusLost could not tap, after the new layout is in place, until one
    // tap succeeds.
    if (pauseWanted_ && tapNamed(roles_.pauseButton)) pauseWanted_ = false;
}

void Controls::key(Key key, bool down) {
    if (ads_.showing()) return;
    if (const char* name = steeringKey(key)) {
        runtime_.input().setKey(name, down);
        return;
    }
    // Steering keys need both edges; the remaining keys act on the press alone.
    if (!down) return;
    if (key == Key::Jump) tapNamed(roles_.jumpButton);
    else if (key == Key::Escape) escape();
}

void Controls::escape() {
    // Resume is tried only when pause cannot be tapped, so one key serves both.
    if (!tapNamed(roles_.pauseButton)) tapNamed(roles_.resumeButton);
}

void Controls::pointer(UiInput::PointerId id, PointerPhase phase, float fx, float fy) {
    const CanvasPoint p = area_.toCanvas(fx, fy);
    if (ads_.showing()) {
        if (phase == PointerPhase::Up) ads_.pointerUp(area_.canvas, p.x, p.y);
        return;
    }
    switch (phase) {
        case PointerPhase::Down:
            pad_.hideFocus();
            if (area_.hit(fx, fy)) ui_.pointerDown(id, p.x, p.y);
            else ui_.pointerUp(id, p.x, p.y);  // on a bar: takes nothing, ends a stale hold of this pointer
            break;
        case PointerPhase::Move: ui_.pointerMove(id, p.x, p.y); break;
        case PointerPhase::Up: ui_.pointerUp(id, p.x, p.y); break;
    }
}

void Controls::focusLost() {
    releaseAll();
    pauseWanted_ = !tapNamed(roles_.pauseButton);
}

void Controls::releaseAll() {
    pad_.release();
    ui_.cancelAll();
    runtime_.input().releaseAll();
}

bool Controls::tapNamed(const std::string& name) {
    auto object = runtime_.findActive(name);
    return object && ui_.tap(*object);
}

}  // namespace device
