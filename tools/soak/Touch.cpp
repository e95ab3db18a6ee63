/*
 * Turns scene objects into pointer events at places found in the UI layout that input_ holds.
 * refresh() supplies that layout, so it has to run before the other methods can find what the
 * scene now shows. Taps, probes and the stick use separate finger ids, and steering_ carries a
 * drag from one steer() call to the next until letGoOfStick() ends it.
 */
#include "soak/Touch.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"

namespace soak {

namespace {

// Far outside the canvas: a finger lifted there presses nothing.
constexpr float away = -1e6f;

// A button is looked at first, so an object with both a button and a toggle is judged by the
// button alone.
bool bound(const engine::GameObject& object) {
    if (const auto* b = object.find<engine::Button>()) return b->interactable && !b->onPress.empty();
    if (const auto* t = object.find<engine::Toggle>()) return t->interactable && !t->onChange.empty();
    return false;
}

}  // namespace

void Touch::refresh() { input_.setLayout(device::layoutUi(runtime_, canvas_)); }

const device::UiElement* Touch::elementOf(const engine::GameObject& object) const {
    for (const auto& e : input_.layout())
        if (e.object.tryGet() == &object) return &e;
    return nullptr;
}

// A finger put down at the centre holds the element itself, and is lifted off the canvas.
bool Touch::reaches(const device::UiElement& element) {
    const engine::GameObject* object = element.object.tryGet();
    if (!object) return false;
    input_.pointerDown(probeFinger, element.rect.centreX(), element.rect.centreY());
    // The pressed state has to be read while the finger is still down, before the lift below ends
    // the hold.
    const bool held = input_.showsPressed(*object);
    input_.pointerUp(probeFinger, away, away);
    return held;
}

std::vector<engine::GameObject*> Touch::reachable() {
    std::vector<engine::GameObject*> out;
    for (const auto& e : input_.layout()) {
        engine::GameObject* object = e.object.tryGet();
        // The probe comes last, so a finger is put down only on active objects with something
        // bound.
        if (object && object->activeInHierarchy() && bound(*object) && reaches(e)) out.push_back(object);
    }
    return out;
}

void Touch::tap(const engine::GameObject& object) {
    const device::UiElement* e = elementOf(object);
    if (!e) return;
    input_.pointerDown(tapFinger, e->rect.centreX(), e->rect.centreY());
    input_.pointerUp(tapFinger, e->rect.centreX(), e->rect.centreY());
}

bool Touch::steer(float h, float v) {
    const device::UiElement* stick = nullptr;
    for (const auto& e : input_.layout()) {
        const engine::GameObject* object = e.object.tryGet();
        // The loop does not stop at a match, so the last active joystick in the layout is used.
        if (object && object->activeInHierarchy() && object->find<engine::Joystick>()) stick = &e;
    }
    if (!stick) {
        // With no stick shown the drag is forgotten, and the next stick to appear gets a fresh
        // touch at its centre.
        steering_ = false;
        return false;
    }
    // Half the shorter side is full deflection: on a 300 by 200 stick the radius is 100, so h =
    // 0.5 puts the finger 50 right of the centre.
    const float radius = std::min(stick->rect.width, stick->rect.height) / 2;
    const float x = stick->rect.centreX() + h * radius, y = stick->rect.centreY() + v * radius;
    if (steering_) {
        input_.pointerMove(stickFinger, x, y);
    } else {
        // The finger first touches the stick's centre, as a thumb does, then slides.
        input_.pointerDown(stickFinger, stick->rect.centreX(), stick->rect.centreY());
        // An empty knob means the stick did not take the finger, so no move is sent and the call
        // returns false.
        steering_ = input_.knob(*stick->object.tryGet()).has_value();
        if (steering_) input_.pointerMove(stickFinger, x, y);
    }
    return steering_;
}

void Touch::letGoOfStick() {
    if (steering_) input_.pointerUp(stickFinger, away, away);
    steering_ = false;
}

}  // namespace soak
