#pragma once
// Helpers for the tests of the game's scenes.
#include <functional>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace content {

std::string scenesDir();                  // the committed assets/scenes
std::vector<std::string> catalogScenes();  // scene names listed in its catalog.json
std::vector<std::string> warnings(const engine::Log& log);

// Steers the ball with the keys along the route written into the level ("Route 00", ...)
// until a panel shows; true when the level-complete panel showed and the game-over one
// did not. The observer, when given, runs after every frame.
bool flyRoute(support::Harness& h, int maxFrames = 60 * 40, const std::function<void()>& afterFrame = {});

}  // namespace content
