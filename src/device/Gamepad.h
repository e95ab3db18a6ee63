#pragma once
// What a game controller means to the game, whatever the device that reads it. The device
// turns its own events into plain calls:
//
//   pad.stick(x, y);                    // the left stick, each axis in [-1, 1], y down
//   pad.button(PadButton::A, true);     // a button went down or up
//   pad.disconnected();                 // a pad went away: its stick is let go
//
// Everything goes through the same hit testing as a finger, so the pad reaches exactly what
// a tap would. The stick holds the scene's joystick where a finger would take it and gives
// it the stick's own values (a square gate reaches the corners); A taps
// the jump button where a tap would press it, else presses the button under the focus;
// Start pauses, or resumes from the pause panel; over an ad, A is its Skip once it can skip; the D-pad moves the focus to the nearest
// button a tap would reach in that direction. The focus shows once the D-pad or A asks for
// it, follows the screens (when its button goes, it moves to the nearest one left) and
// hides when a finger or the mouse is used.
#include <optional>
#include <string>

#include "device/DemoAds.h"
#include "device/Roles.h"
#include "device/layout/PlayArea.h"
#include "device/layout/UiInput.h"
#include "engine/core/Runtime.h"

namespace device {

enum class PadButton { A, Start, Up, Down, Left, Right, Other };

class Gamepad {
public:
    static constexpr float deadZone = 0.2f;  // of the stick's travel: a resting stick drifts

    Gamepad(engine::Runtime& runtime, DemoAds& ads, const Roles& roles, UiInput& ui)
        : runtime_(runtime), ads_(ads), roles_(roles), ui_(ui) {}

    void stick(float x, float y);
    void button(PadButton button, bool down);
    // Plugging a pad in changes nothing; pulling one out lets go of its stick.
    void connected() {}
    void disconnected();

    // The elements have just been laid out: the focus keeps to a button a tap reaches and
    // a deflected stick takes the joystick of a new screen.
    void drawn(const Canvas& canvas);
    // Lets go of the joystick without pressing anything (an ad starts or ends, focus lost).
    void release();
    // A finger or the mouse is used: the focus is no longer drawn.
    void hideFocus();

    // The button under the focus, where it is drawn; nullptr when none is shown.
    engine::GameObject* focus() const;
    std::optional<CanvasRect> focusRect() const;

private:
    void steer();
    void moveFocus(float dx, float dy);
    void refocus();
    void focusOn(engine::GameObject* button);
    bool tapNamed(const std::string& name);

    engine::Runtime& runtime_;
    DemoAds& ads_;
    const Roles& roles_;
    UiInput& ui_;
    float x_ = 0, y_ = 0;
    bool focusShown_ = false;
    engine::Ref<engine::GameObject> focus_;
    Canvas canvas_;
    std::optional<CanvasPoint> focusAt_;  // where the focus last was; none: the canvas's centre
};

// The button (one that does something when pressed) or toggle a tap would reach that lies nearest from `from` (canvas units) in the direction
// (dx, dy) (one of the four axes, y up), weighing the sideways offset twice; nullptr when
// none lies that way. With no direction, the nearest one whichever way.
engine::GameObject* nearestButton(const UiInput& ui, float fromX, float fromY, float dx, float dy,
                                  const engine::GameObject* except = nullptr);

}  // namespace device
