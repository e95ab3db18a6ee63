#include "device/Gamepad.h"

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"

namespace device {

namespace {

// A button that does something when pressed: a veil's button only keeps taps off what is
// under it, and a focus there would press nothing.
bool isButton(const engine::GameObject& o) {
    if (const auto* button = o.find<engine::Button>()) return !button->onPress.empty();
    return o.find<engine::Toggle>() != nullptr;
}

const UiElement* elementOf(const UiInput& ui, const engine::GameObject* object) {
    if (!object) return nullptr;
    for (const UiElement& e : ui.layout())
        if (e.object.tryGet() == object) return &e;
    return nullptr;
}

// The joystick a finger would find: the first one laid out.
const UiElement* joystickOf(const UiInput& ui) {
    for (const UiElement& e : ui.layout())
        if (const engine::GameObject* o = e.object.tryGet(); o && o->find<engine::Joystick>()) return &e;
    return nullptr;
}

}  // namespace

engine::GameObject* nearestButton(const UiInput& ui, float fromX, float fromY, float dx, float dy,
                                  const engine::GameObject* except) {
    engine::GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    const bool anyWay = dx == 0 && dy == 0;
    for (const UiElement& e : ui.layout()) {
        engine::GameObject* o = e.object.tryGet();
        if (!o || o == except || !isButton(*o) || !ui.tappable(*o)) continue;
        const float ox = e.rect.centreX() - fromX, oy = e.rect.centreY() - fromY;
        float score = std::hypot(ox, oy);
        if (!anyWay) {
            const float along = ox * dx + oy * dy, across = std::abs(ox * dy - oy * dx);
            if (along < 1) continue;
            score = along + 2 * across;
        }
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    return best;
}

void Gamepad::stick(float x, float y) {
    x_ = x;
    y_ = y;
    steer();
}

void Gamepad::steer() {
    const UiElement* joystick = ads_.showing() ? nullptr : joystickOf(ui_);
    const bool deflected = std::hypot(x_, y_) >= deadZone;
    const engine::GameObject* target = joystick ? joystick->object.tryGet() : nullptr;
    if (!deflected || !target) {
        release();
        return;
    }
    if (ui_.held(UiInput::gamepad) != target) release();  // another screen's joystick
    const CanvasRect& r = joystick->rect;
    if (!ui_.held(UiInput::gamepad)) {
        if (!ui_.steerable(*target)) return;
        ui_.pointerDown(UiInput::gamepad, r.centreX(), r.centreY());
    }
    ui_.deflect(UiInput::gamepad, x_, -y_);  // the pad's y grows downward, the joystick's upward
}

void Gamepad::release() {
    // The pad's pointer only ever holds a joystick, whose release presses nothing.
    ui_.pointerUp(UiInput::gamepad, -1, -1);
}

void Gamepad::disconnected() {
    x_ = y_ = 0;
    release();
}

void Gamepad::button(PadButton button, bool down) {
    if (!down) return;
    if (ads_.showing()) {
        // A skips the ad once it can be skipped, as a tap on its Skip button does.
        if (button == PadButton::A && ads_.skippable()) ads_.skip();
        return;
    }
    switch (button) {
        case PadButton::A:
            if (tapNamed(roles_.jumpButton)) return;
            if (engine::GameObject* focused = focus()) ui_.tap(*focused);
            else {
                focusShown_ = true;
                refocus();
            }
            return;
        case PadButton::Start:
            if (!tapNamed(roles_.pauseButton)) tapNamed(roles_.resumeButton);
            return;
        case PadButton::Up: moveFocus(0, 1); return;
        case PadButton::Down: moveFocus(0, -1); return;
        case PadButton::Left: moveFocus(-1, 0); return;
        case PadButton::Right: moveFocus(1, 0); return;
        case PadButton::Other: return;
    }
}

void Gamepad::moveFocus(float dx, float dy) {
    engine::GameObject* focused = focus();
    if (!focused) {
        // The first press shows the focus where it would be; later ones move it.
        focusShown_ = true;
        refocus();
        return;
    }
    const CanvasRect from = elementOf(ui_, focused)->rect;
    if (engine::GameObject* next = nearestButton(ui_, from.centreX(), from.centreY(), dx, dy, focused)) focusOn(next);
}

void Gamepad::focusOn(engine::GameObject* button) {
    focus_ = button ? button->ref() : engine::Ref<engine::GameObject>{};
    if (const UiElement* e = elementOf(ui_, button)) focusAt_ = CanvasPoint{e->rect.centreX(), e->rect.centreY()};
}

void Gamepad::refocus() {
    const CanvasPoint at = focusAt_.value_or(CanvasPoint{Canvas::width / 2, canvas_.height / 2});
    focusOn(nearestButton(ui_, at.x, at.y, 0, 0));
}

void Gamepad::drawn(const Canvas& canvas) {
    if (canvas.height != canvas_.height) focusAt_.reset();  // another shape: the old point means nothing
    canvas_ = canvas;
    if (focusShown_ && !focus()) refocus();
    steer();
}

void Gamepad::hideFocus() {
    focusShown_ = false;
    focus_ = {};
    focusAt_.reset();
}

engine::GameObject* Gamepad::focus() const {
    engine::GameObject* focused = focus_.tryGet();
    return focusShown_ && focused && ui_.tappable(*focused) ? focused : nullptr;
}

std::optional<CanvasRect> Gamepad::focusRect() const {
    const UiElement* e = elementOf(ui_, focus());
    return e ? std::optional(e->rect) : std::nullopt;
}

bool Gamepad::tapNamed(const std::string& name) {
    auto object = runtime_.findActive(name);
    return object && ui_.tap(*object);
}

}  // namespace device
