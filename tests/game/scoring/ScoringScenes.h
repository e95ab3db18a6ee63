#pragma once
// The scoring fixtures and the moves a test makes in them. In the fixture level nothing
// moves the ball but the test: it is carried down the shaft by setPosition between frames,
// and the fragment entries and the floor contact come from real physics. Every frame is one
// physics step (dt = 0.02), so a move is seen by exactly one step.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UIText.h"
#include "game/progress/SaveCoins.h"
#include "game/progress/SaveLevels.h"
#include "game/progress/SavePoints.h"
#include "support/Harness.h"

namespace scoringtest {

constexpr float stepDt = 0.02f;
constexpr int framesPerSecond = 50;

inline void addScenes(support::Harness& h) {
    h.addSceneFile("Level 3", "scoring/level.json");
    h.addSceneFile("Menu", "scoring/menu.json");
}

inline std::string text(support::Harness& h, const std::string& name) {
    return h.component<engine::UIText>(name).text();
}

inline void moveBall(support::Harness& h, engine::Vec3 to) {
    h.object("Player").transform().setPosition(to);
    h.frames(1, stepDt);
}

// Lowers the ball by `perFrame` a frame until it is at y.
inline void descend(support::Harness& h, float y, float perFrame = 0.5f) {
    for (engine::Vec3 p = h.object("Player").transform().position(); p.y > y;) {
        p.y = std::max(y, p.y - perFrame);
        moveBall(h, p);
    }
}

inline void slide(support::Harness& h, float x, float perFrame = 0.5f) {
    for (engine::Vec3 p = h.object("Player").transform().position(); p.x != x;) {
        p.x = p.x < x ? std::min(x, p.x + perFrame) : std::max(x, p.x - perFrame);
        moveBall(h, p);
    }
}

// White lies under x = 0, Grey under x = -3, Black under x = 3.
enum class Floor { White, Grey, Black };
inline float floorX(Floor floor) { return floor == Floor::White ? 0.0f : (floor == Floor::Grey ? -3.0f : 3.0f); }

// Down the middle of the shaft past both fragments and the first three marks, over to the
// floor, then into it: the contact pushes the ball back out onto it.
inline void fallOnto(support::Harness& h, Floor floor) {
    descend(h, 3);
    slide(h, floorX(floor));
    descend(h, -0.6f, 0.3f);
    h.frames(1, stepDt);
}

// The records in the save files; a missing or unreadable file fails the test.
template <class Saver>
auto saved(support::Harness& h) {
    auto record = Saver::LoadPlayer(h.runtime());
    if (!record) throw std::runtime_error(std::string("no record in ") + Saver::fileName);
    return *record;
}
template <class Saver>
bool fileExists(support::Harness& h) {
    return h.runtime().dataFolder().exists(Saver::path(h.runtime()));
}

// Writes a save file the way the game does, from a component of a bare scene that the
// test fills in; the scene the test loads next reads it on wake.
template <class Saver, class C, class Fill>
void seed(support::Harness& h, Fill fill) {
    h.addSceneText("Seed", R"({ "format": 1, "objects": [ { "id": 1, "name": "Seed",
        "components": [ { "class": "points" }, { "class": "gameCoins" }, { "class": "levels" } ] } ] })");
    if (!h.load("Seed")) throw std::runtime_error("the seed scene does not load");
    C& component = h.component<C>("Seed");
    fill(component);
    Saver::SavePlayer(component);
}

// What the ball's controller does on landing: the level-complete panel shows.
inline void showPanel(support::Harness& h) { h.object("FinalPanel").setActive(true); }

}  // namespace scoringtest
