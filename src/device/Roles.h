#pragma once
// The scene objects a screen needs by their part in play. The program that assembles the
// game names them from the game's words; the device knows no game's names.
#include <string>

namespace device {

struct Roles {
    std::string camera;        // the view's camera (else the first active camera)
    std::string shadowCaster;  // the sphere whose soft shadow falls on the box below it
    std::string pauseButton;   // Escape, and a pause when the player's attention goes
    std::string resumeButton;  // Escape on the pause panel
    std::string jumpButton;    // the jump key
    std::string keyHint;       // the hint naming the keys: hidden on a touch screen until a key is used
};

}  // namespace device
