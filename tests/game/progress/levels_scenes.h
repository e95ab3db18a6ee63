#pragma once
// Scenes and save files for the tests of levels: the scoring fixtures (a level whose
// level-complete panel holds the "Final Level" counter and the next and restart buttons,
// and a menu with level buttons, lock images and tier blocks), bare stand-ins for the other
// level scenes, and the levels save file written through the game's own saver.
#include <stdexcept>
#include <string>

#include "game/progress/SaveLevels.h"
#include "game/progress/levels.h"
#include "support/Harness.h"

namespace levelstest {

constexpr float stepDt = 0.02f;

inline void addScenes(support::Harness& h) {
    h.addSceneFile("Level 3", "scoring/level.json");
    h.addSceneFile("Menu", "scoring/menu.json");
    for (int n : {1, 2, 4, 7, 50})
        h.addSceneText("Level " + std::to_string(n), R"({ "format": 1, "objects": [] })");
}

// Writes the levels file as the game would, from a levels component the test fills in.
template <class Fill>
void seedLevels(support::Harness& h, Fill fill) {
    h.addSceneText("Seed", R"({ "format": 1, "objects": [ { "id": 1, "name": "Seed",
        "components": [ { "class": "levels" } ] } ] })");
    if (!h.load("Seed")) throw std::runtime_error("the seed scene does not load");
    auto& component = h.component<game::levels>("Seed");
    fill(component);
    game::SaveLevels::SavePlayer(component);
}

inline void seedLevelReached(support::Harness& h, int level) {
    seedLevels(h, [&](game::levels& l) { l.playerLevelNow = level; });
}

inline game::DataLevels savedLevels(support::Harness& h) {
    auto record = game::SaveLevels::LoadPlayer(h.runtime());
    if (!record) throw std::runtime_error("no levels record");
    return *record;
}

inline std::string levelsFile(support::Harness& h) { return game::SaveLevels::path(h.runtime()); }

}  // namespace levelstest
