#pragma once
// What the player's keys, pointers and the window's focus mean to the game, whatever the
// device that reports them. The device turns its own events into these plain calls:
//
//   controls.key(Key::Jump, true);                       // Space or the up arrow went down
//   controls.pointer(id, PointerPhase::Down, fx, fy);    // fractions of the window, y down
//   controls.focusLost();
//   controls.pad().button(PadButton::A, true);           // a game controller (device/Gamepad.h)
//
// Keys that press the UI tap the button at its centre through the same hit testing as a
// finger, so a key acts only where a tap would: the pause button while it is shown and on
// top (not under an end panel), the jump button while it is shown.
#include "device/DemoAds.h"
#include "device/Gamepad.h"
#include "device/Roles.h"
#include "device/layout/PlayArea.h"
#include "device/layout/UiInput.h"
#include "engine/core/Runtime.h"

namespace device {

enum class Key {
    W, A, S, D,  // steer (held)
    Jump,        // Space and the up arrow: the jump button
    Escape,      // pause, or resume from the pause panel
    Other
};

enum class PointerPhase { Down, Move, Up };

class Controls {
public:
    // `roles` names the UI objects the keys press.
    Controls(engine::Runtime& runtime, DemoAds& ads, const Roles& roles)
        : runtime_(runtime), ads_(ads), roles_(roles), ui_(runtime), pad_(runtime, ads, roles, ui_) {}

    // The area and the elements as just drawn; a pause wanted while the window is away is
    // made here as soon as the pause button can be tapped.
    void drawn(const PlayArea& area, std::vector<UiElement> layout);
    const PlayArea& area() const { return area_; }
    const UiInput& ui() const { return ui_; }
    // The game controllers' stick and buttons, on the same UI as the pointers.
    Gamepad& pad() { return pad_; }
    const Gamepad& pad() const { return pad_; }

    // A key went down or up (the device drops its auto-repeats).
    void key(Key key, bool down);
    // A pointer at (fx, fy), fractions of the window with y down. A pointer that goes down
    // over a bar beside the play area takes nothing.
    void pointer(UiInput::PointerId id, PointerPhase phase, float fx, float fy);

    // The window lost the player's attention: pointers and keys are let go and the game is
    // paused where a tap on the pause button would pause it, now or, during the countdown,
    // as soon as the button shows. Never over an end panel.
    void focusLost();
    void focusGained() { pauseWanted_ = false; }
    // Lets go of every pointer and key without pressing anything (an ad starts or ends).
    void releaseAll();

    // Presses the button with this name if a tap at its centre would; false otherwise.
    bool tapNamed(const std::string& name);

private:
    void escape();

    engine::Runtime& runtime_;
    DemoAds& ads_;
    const Roles& roles_;
    UiInput ui_;
    Gamepad pad_;
    PlayArea area_;
    bool pauseWanted_ = false;
};

}  // namespace device
