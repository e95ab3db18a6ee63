#pragma once
// Proving a level: record it, search a route, replay the route through the real game, and
// compare what the replay earned with the level's printed maximum. Cheaper searches come
// first; a wider clearance, the jump and exact physics-step timing are tried only when the
// plain search finds nothing that replays, or nothing that reaches the maximum.
#include <map>
#include <optional>
#include <string>

#include "autopilot/Recording.h"
#include "autopilot/Search.h"
#include "autopilot/Verify.h"
#include "engine/scene/SceneCatalog.h"
#include "game/replay/Replay.h"

namespace autopilot {

struct ProveOptions {
    float dt = 1.0f / 60.0f;
    bool allowJump = true;
    int holdFrames = 120;  // frames after landing that must stay quiet
};

struct LevelReport {
    std::string scene;
    bool loaded = false;
    bool finishable = false;   // a route replayed to a landing without losing the run
    int maximum = 0;           // the printed maximum (the menu label's), else the computed one
    bool labelled = false;     // `maximum` comes from the menu's label
    int computedMaximum = 0;   // (obstacles + 1) + 15 + 3 x fragments
    int fragmentsInLevel = 0;
    Outcome outcome;           // the verified run
    Plan plan;                 // the search's plan of that run
    game::Route route;
    int searches = 0;          // searches run
    int replays = 0;           // replays run
    double seconds = 0;        // time spent proving the level
    std::string problem;       // why the level is not proven (empty when it is)

    LevelInfo level;           // what the level holds

    // The verified run's total (the plan's own count when the ball has no `points`).
    int points() const { return outcome.hasPoints ? outcome.total : plan.points(level); }
    bool atMaximum() const { return finishable && points() >= maximum; }
};

LevelReport prove(const engine::SceneCatalog& catalog, const std::string& scene, std::optional<int> labelMaximum,
                  const ProveOptions& options);

// The maxima the menu's "LevelUI" labels print, by level scene name ("Level 7"); empty
// when the catalog has no readable "Menu".
std::map<std::string, int> labelMaxima(const engine::SceneCatalog& catalog, std::string* error);

// The catalog's level scenes ("Level 1" ... ), in level order.
std::vector<std::string> levelScenes(const engine::SceneCatalog& catalog);

}  // namespace autopilot
