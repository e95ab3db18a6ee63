#pragma once
// HeadlessGame: one headless run of the real game on throwaway folders: the game (settings
// kept in memory, a temporary data folder removed on destruction, a quiet log) on the
// headless device, so the autopilot's runs never read or write a player's saves.
#include <memory>
#include <string>

#include "device/headless/Headless.h"
#include "game/assembly/Game.h"

namespace autopilot {

class HeadlessGame {
public:
    explicit HeadlessGame(const engine::SceneCatalog& catalog);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads the scene; on failure returns false and *error holds the loader's last line.
    bool load(const std::string& scene, std::string* error);
    engine::Runtime& runtime() { return game_.runtime(); }
    engine::Log& log() { return game_.log; }

private:
    std::string dataDir_;
    device::Headless device_;
    game::Game game_;
};

}  // namespace autopilot
