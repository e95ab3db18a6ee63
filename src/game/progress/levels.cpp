#include "game/progress/levels.h"

#include <algorithm>

#include "engine/core/Platform.h"
#include "game/assembly/Vocabulary.h"
#include "game/progress/Saturating.h"
#include "game/progress/SaveLevels.h"

namespace game {

namespace {
constexpr int savedLevels = 50;          // entries of levelCompleted that the file keeps
constexpr int intermediaryLevel = 20;    // level reached that opens the Intermediary tier
constexpr int advancedLevel = 40;        // level reached that opens the Advanced tier
}  // namespace

const engine::ClassInfo& levels::classInfo() {
    static const auto info = engine::ClassBuilder<levels>("levels")
        .field("enableLevel", &levels::enableLevel)
        .field("img", &levels::img)
        .field("playerLevelNow", &levels::playerLevelNow)
        .field("nextlevel", &levels::nextlevel)
        .field("finalLevel", &levels::finalLevel)
        .field("intLevelCompleted", &levels::intLevelCompleted)
        .field("levelCompleted", &levels::levelCompleted)
        .action("Play", &levels::Play)
        .action("NextLevel", &levels::NextLevel)
        .action("PlayThisLevel", &levels::PlayThisLevel)
        .action("RestartScene", &levels::RestartScene)
        .build();
    return info;
}

void levels::onWake() {
    saveFile::loadIfPresent(*this, SaveLevels::path(runtime()), [this] { CallPlayerLevels(); });
    // The level button's lock goes once the level reached is its level or beyond.
    if (playerLevelNow >= enableLevel && img) runtime().destroy(*img);
}

void levels::onStart() {
    sceneCurrent = runtime().activeSceneName();
    if (gameObject().compareTag(tags::FinalLevel)) LevelCompleted();
    if (gameObject().compareTag(tags::BlockIntermediary2) && playerLevelNow >= intermediaryLevel)
        runtime().destroy(gameObject());
    if (gameObject().compareTag(tags::BlockAdvanced2) && playerLevelNow >= advancedLevel)
        runtime().destroy(gameObject());
}

void levels::CallPlayerLevels() {
    const auto record = SaveLevels::LoadPlayer(runtime());
    if (!record) return;
    // Copied aside first: a scene table too short for the record changes nothing.
    std::vector<bool> completed = levelCompleted;
    for (int i = 0; i < savedLevels; ++i) completed.at(i) = record->levelCompleted.at(i);
    playerLevelNow = record->playerLevelNow;
    levelCompleted = std::move(completed);
}

// Counts this level once, while its panel shows; saves on every call (an instance counts
// at most one level, so the count never passes 1).
void levels::LevelCompleted() {
    if (finalLevel->activeInHierarchy() && !levelCompleted.at(intLevelCompleted)) {
        playerLevelNow = saturatingAdd(playerLevelNow, 1);
        levelCompleted.at(intLevelCompleted) = true;
        savelevels += 1;
    }
    if (savelevels <= 1) SaveLevels::SavePlayer(*this);
}

// Once every level is completed the level reached is 51, past the last scene: play the last.
void levels::Play() { runtime().loadScene(scenes::level(std::min(playerLevelNow, scenes::lastLevel))); }

void levels::NextLevel() { runtime().loadScene(scenes::level(nextlevel)); }

void levels::PlayThisLevel() { runtime().loadScene(scenes::level(enableLevel)); }

void levels::RestartScene() { runtime().loadScene(sceneCurrent); }

}  // namespace game
