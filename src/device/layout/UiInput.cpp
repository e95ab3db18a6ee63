/*
 * Turns pointer events into button presses and joystick input. pointerDown() finds the target
 * through holdAt() and keeps a hold for that pointer id; moves update it, and pointerUp() ends it,
 * pressing the target or centring the stick. Holds keep references that are resolved again at each
 * use, since an object can be gone before its pointer lifts. The queries for drawing and for taps
 * made by code read the same holds and elements.
 */
#include "device/layout/UiInput.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"

namespace device {

namespace {

bool pressable(const engine::GameObject& o) {
    return o.find<engine::Button>() || o.find<engine::Toggle>() || o.find<engine::Joystick>();
}

// A plain picture catches the pointer too, so it shields whatever lies beneath it.
bool catchesPointer(const engine::GameObject& o) { return pressable(o) || o.find<engine::UIImage>(); }

bool interactable(const engine::GameObject& o) {
    if (const auto* b = o.find<engine::Button>()) return b->interactable;
    if (const auto* t = o.find<engine::Toggle>()) return t->interactable;
    return true;
}

}  // namespace

// Offsets are in units of half the shorter side, y up. On a 200x200 rectangle a point 150 right of
// the centre gives 1.5, cut to (1, 0). Past the dead zone the value is not rescaled, so it starts
// at about deadZone rather than 0.
std::pair<float, float> joystickDeflection(const CanvasRect& r, float x, float y, float deadZone) {
    const float radius = std::min(r.width, r.height) / 2;
    if (!(radius > 0)) return {0, 0};
    float h = (x - r.centreX()) / radius, v = (y - r.centreY()) / radius;
    const float length = std::sqrt(h * h + v * v);
    if (!(length >= deadZone)) return {0, 0};
    if (length > 1) {
        h /= length;
        v /= length;
    }
    return {h, v};
}

const UiElement* UiInput::elementOf(const engine::GameObject& object) const {
    for (const auto& e : elements_)
        if (e.object.tryGet() == &object) return &e;
    return nullptr;
}

// Searches from the last element to the first, so later elements win where they overlap. The first
// one that catches the point decides the result, even when that result is no hold.
std::optional<UiInput::Hold> UiInput::holdAt(float x, float y) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        engine::GameObject* hit = it->object.tryGet();
        if (!hit || !hit->activeInHierarchy() || !it->rect.contains(x, y) || !catchesPointer(*hit)) continue;
        // A picture inside a button holds the button: the nearest pressable ancestor is the
        // target.
        for (engine::GameObject* o = hit; o; o = o->parent()) {
            if (!pressable(*o)) continue;
            // A disabled control still swallows the pointer instead of passing it to an ancestor
            // or to what lies below.
            if (!interactable(*o)) return std::nullopt;
            const Kind kind = o->find<engine::Joystick>() ? Kind::Joystick : Kind::Press;
            return Hold{kind, o->ref(), x, y};
        }
        return std::nullopt;  // a picture with nothing pressable under it in the hierarchy
    }
    return std::nullopt;
}

// The point is recorded for presses as well, because showsPressed() tests it. A joystick that is
// gone or not laid out keeps its last deflection.
void UiInput::drag(Hold& hold, float x, float y) {
    hold.x = x;
    hold.y = y;
    if (hold.kind != Kind::Joystick) return;
    auto* joystick = hold.target.tryGet() ? hold.target->find<engine::Joystick>() : nullptr;
    const UiElement* element = hold.target.tryGet() ? elementOf(*hold.target) : nullptr;
    if (!joystick || !element) return;
    const auto [h, v] = joystickDeflection(element->rect, x, y, deadZone);
    hold.h = h;
    hold.v = v;
    joystick->setInput(h, v);
}

void UiInput::pointerDown(PointerId id, float x, float y) {
    // A second down with the same id first completes the earlier hold at the new point. This comes
    // before holdAt() because the press it may fire can change what is there.
    pointerUp(id, x, y);
    auto hold = holdAt(x, y);
    if (isFinger(id)) {
        // Two fingers count as a gesture, not taps: the second gets no hold and pending presses
        // are dropped. If either finger is on a joystick, both work, so a player can steer and
        // press together. The refused finger still counts until it lifts.
        const bool secondFinger = !fingers_.empty();
        fingers_.insert(id);
        if (secondFinger && !steering(hold)) {
            cancelTaps();
            return;
        }
    }
    if (!hold) return;
    drag(*hold, x, y);
    holds_[id] = *hold;
}

bool UiInput::steering(const std::optional<Hold>& newcomer) const {
    if (newcomer && newcomer->kind == Kind::Joystick) return true;
    return std::any_of(holds_.begin(), holds_.end(), [](const auto& held) { return held.second.kind == Kind::Joystick; });
}

void UiInput::cancelTaps() {
    std::erase_if(holds_, [](const auto& held) { return held.second.kind == Kind::Press; });
}

void UiInput::pointerMove(PointerId id, float x, float y) {
    const auto it = holds_.find(id);
    if (it != holds_.end()) drag(it->second, x, y);
}

// Sets the stick directly, without a point or dead zone. Each axis is clamped alone, so (1, 1)
// stays longer than 1, and the next pointerMove() overwrites it.
void UiInput::deflect(PointerId id, float h, float v) {
    const auto it = holds_.find(id);
    if (it == holds_.end() || it->second.kind != Kind::Joystick) return;
    auto* joystick = it->second.target.tryGet() ? it->second.target->find<engine::Joystick>() : nullptr;
    if (!joystick) return;
    it->second.h = std::clamp(h, -1.0f, 1.0f);
    it->second.v = std::clamp(v, -1.0f, 1.0f);
    joystick->setInput(it->second.h, it->second.v);
}

void UiInput::pointerUp(PointerId id, float x, float y) {
    fingers_.erase(id);
    const auto it = holds_.find(id);
    if (it == holds_.end()) return;
    // The hold is copied and removed before the press runs, so code reached from it finds this
    // pointer already released.
    const Hold hold = it->second;
    holds_.erase(it);
    engine::GameObject* target = hold.target.tryGet();
    if (!target) return;
    if (hold.kind == Kind::Joystick) {
        if (auto* joystick = target->find<engine::Joystick>()) joystick->setInput(0, 0);
        return;
    }
    const UiElement* element = elementOf(*target);
    // Sliding off before lifting cancels the press; sliding off and back still fires it.
    if (element && element->rect.contains(x, y) && target->activeInHierarchy()) runtime_.press(*target);
}

// Sticks are centred so none stays deflected; held buttons are dropped without being pressed.
void UiInput::cancelAll() {
    for (auto& [id, hold] : holds_)
        if (hold.kind == Kind::Joystick)
            if (auto* target = hold.target.tryGet())
                if (auto* joystick = target->find<engine::Joystick>()) joystick->setInput(0, 0);
    holds_.clear();
    fingers_.clear();
}

// Asks what a real pointer at the centre would hold, so a covered, inactive or disabled button
// fails, while one under its own label picture passes.
bool UiInput::tappable(const engine::GameObject& button) const {
    const UiElement* element = elementOf(button);
    if (!element) return false;
    const auto hold = holdAt(element->rect.centreX(), element->rect.centreY());
    return hold && hold->kind == Kind::Press && hold->target.tryGet() == &button;
}

bool UiInput::steerable(const engine::GameObject& joystick) const {
    const UiElement* element = elementOf(joystick);
    if (!element) return false;
    const auto hold = holdAt(element->rect.centreX(), element->rect.centreY());
    return hold && hold->kind == Kind::Joystick && hold->target.tryGet() == &joystick;
}

const engine::GameObject* UiInput::held(PointerId id) const {
    const auto it = holds_.find(id);
    return it == holds_.end() ? nullptr : it->second.target.tryGet();
}

bool UiInput::tap(engine::GameObject& button) {
    if (!tappable(button)) return false;
    const UiElement* element = elementOf(button);
    const float x = element->rect.centreX(), y = element->rect.centreY();
    pointerDown(keyboard, x, y);
    pointerUp(keyboard, x, y);
    return true;
}

// Uses the same rectangle test as pointerUp(), so the pressed look tells whether lifting now would
// land on the button.
bool UiInput::showsPressed(const engine::GameObject& object) const {
    for (const auto& [id, hold] : holds_) {
        if (hold.kind != Kind::Press || hold.target.tryGet() != &object) continue;
        const UiElement* element = elementOf(object);
        if (element && element->rect.contains(hold.x, hold.y)) return true;
    }
    return false;
}

// A held stick inside its dead zone gives (0, 0); nullopt means no pointer holds it.
std::optional<std::pair<float, float>> UiInput::knob(const engine::GameObject& joystick) const {
    for (const auto& [id, hold] : holds_)
        if (hold.kind == Kind::Joystick && hold.target.tryGet() == &joystick) return std::pair{hold.h, hold.v};
    return std::nullopt;
}

}  // namespace device
