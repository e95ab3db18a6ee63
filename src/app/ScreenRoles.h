#pragma once
// The scene objects a screen works on, in the game's words: the view's camera, the ball
// that casts the shadow, and the buttons the keys press.
#include "device/Roles.h"
#include "game/assembly/Vocabulary.h"

namespace app {

inline device::Roles screenRoles() {
    return {.camera = game::names::MainCamera,
            .shadowCaster = game::names::Player,
            .pauseButton = game::names::PauseButton,
            .resumeButton = game::names::ResumeButton,
            .jumpButton = game::names::Jump,
            .keyHint = game::names::HintKeys};
}

}  // namespace app
