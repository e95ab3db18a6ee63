#pragma once
// The scenes the generator writes, and the checks every one of them passes.
#include <string>
#include <vector>

#include "SceneFile.h"

namespace scenegen {

SceneFile levelScene(int level);
SceneFile menuScene();

// Every scene of the game with its file name, in catalog order (the menu, then the levels).
struct GeneratedFile {
    std::string name;  // file name under assets/scenes/
    std::string text;
};
std::vector<GeneratedFile> generateAll(bool progress);

// Throws std::logic_error when a button or the joystick is smaller than 140 units, or lies
// outside the safe area (the screen less the margins) of the shortest or the tallest
// supported screen (1080 x 1440, 1080 x 2520).
void checkTouchTargets(const SceneFile& scene);

// The materials every scene declares, so whichever scene loads first sets them up.
void addMaterials(SceneFile& scene);
// The level's tier's own version of a shaft or obstacle material ("obstacle_spin_advanced").
std::string themedMaterial(const std::string& base, int level);
// The colour the level's shaft fades into with depth, and shows beyond its far end.
Json depthColour(int level);

}  // namespace scenegen
