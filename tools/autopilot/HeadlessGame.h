#pragma once
// HeadlessGame: one headless run of the real game on throwaway folders. It owns the
// services (settings kept in memory, a temporary data folder removed on destruction, a
// quiet log, scripted ads) and a runtime with every game class registered, so the
// autopilot's runs never read or write a player's saves.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/AdService.h"
#include "engine/services/AudioOut.h"
#include "engine/services/Browser.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

namespace autopilot {

class HeadlessGame {
public:
    explicit HeadlessGame(const engine::SceneCatalog& catalog);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads the scene; on failure returns false and *error holds the loader's last line.
    bool load(const std::string& scene, std::string* error);
    engine::Runtime& runtime() { return *runtime_; }
    engine::Log& log() { return log_; }

private:
    std::string dataDir_;
    engine::Log log_;
    engine::Settings settings_;
    engine::DataFolder data_;
    engine::ScriptedAds ads_;
    engine::RecordingBrowser browser_;
    engine::SilentAudio audio_;
    engine::ClassRegistry classes_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace autopilot
