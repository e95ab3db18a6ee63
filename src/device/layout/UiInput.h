#pragma once
// Pointers (the mouse and each finger) on the UI drawn last. A pointer pressed on a button
// or toggle holds it; releasing it inside presses it through the runtime (the bindings run
// at the next frame). A pointer pressed on the joystick drags it until released. The
// topmost element under the pointer takes it: pictures block what is under them, texts do
// not; an element that is not itself pressable hands the pointer to its nearest pressable
// parent. A second finger on the screen makes a gesture (a pinch, a two-finger tap) of the
// touch, not a tap: the taps held go without pressing and the new finger takes none, unless
// one of the fingers steers the joystick (steering while tapping JUMP is play).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "device/layout/UiLayout.h"
#include "engine/core/Runtime.h"

namespace device {

class UiInput {
public:
    using PointerId = std::int64_t;
    static constexpr PointerId mouse = -1;
    static constexpr PointerId keyboard = -2;  // the taps that keys make
    static constexpr PointerId gamepad = -3;   // a game controller's stick on the joystick
    static constexpr float deadZone = 0.1f;  // of the joystick's radius

    explicit UiInput(engine::Runtime& runtime) : runtime_(runtime) {}

    // The elements as last drawn: what the user sees is what the pointer hits.
    void setLayout(std::vector<UiElement> elements) { elements_ = std::move(elements); }
    const std::vector<UiElement>& layout() const { return elements_; }

    void pointerDown(PointerId id, float x, float y);
    void pointerMove(PointerId id, float x, float y);
    void pointerUp(PointerId id, float x, float y);
    // Sets the deflection of the joystick this pointer holds, each axis clamped to [-1, 1]:
    // a game controller's stick, whose own gate shapes its travel (a square one reaches the
    // corners a finger's circle cannot).
    void deflect(PointerId id, float h, float v);
    // Lets go of everything without pressing anything (focus lost, an ad starts).
    void cancelAll();

    // Whether a tap at the centre of this button would press it: it is shown, interactable,
    // and nothing drawn over its centre takes the tap instead.
    bool tappable(const engine::GameObject& button) const;
    // Taps the button at its centre, as a finger would; false when the tap would not press it.
    bool tap(engine::GameObject& button);
    // Whether a pointer put down at the centre of this joystick would steer it.
    bool steerable(const engine::GameObject& joystick) const;
    // What the pointer holds (a button, a toggle or the joystick), or nullptr.
    const engine::GameObject* held(PointerId id) const;

    // Whether a pointer holds this button or toggle and is still over it.
    bool showsPressed(const engine::GameObject& object) const;
    // The joystick's knob offset in [-1, 1] per axis while it is dragged.
    std::optional<std::pair<float, float>> knob(const engine::GameObject& joystick) const;

private:
    enum class Kind { Press, Joystick };
    struct Hold {
        Kind kind;
        engine::Ref<engine::GameObject> target;
        float x = 0, y = 0;    // the pointer, canvas units
        float h = 0, v = 0;    // the joystick deflection
    };
    const UiElement* elementOf(const engine::GameObject& object) const;
    std::optional<Hold> holdAt(float x, float y) const;
    static bool isFinger(PointerId id) { return id >= 0; }
    bool steering(const std::optional<Hold>& newcomer) const;
    void cancelTaps();
    void drag(Hold& hold, float x, float y);

    engine::Runtime& runtime_;
    std::vector<UiElement> elements_;
    std::map<PointerId, Hold> holds_;
    std::set<PointerId> fingers_;  // the fingers on the screen, on a control or not
};

// The joystick value for a pointer at (x, y) over a stick centred in r: the offset from the
// centre over the radius, at most 1 long, 0 inside the dead zone.
std::pair<float, float> joystickDeflection(const CanvasRect& r, float x, float y, float deadZone);

}  // namespace device
