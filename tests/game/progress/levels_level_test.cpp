// The level side of levels: the "Final Level" counter inside the level-complete panel counts
// the level once and saves on every call; the next and restart buttons load their scenes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "game/progress/levels_scenes.h"

namespace {

using namespace levelstest;
using support::Harness;

constexpr int levelIndex = 2;  // the fixture is "Level 3"

// Loads the fixture level and shows its level-complete panel, as a landing does.
void finishLevel(Harness& h) {
    addScenes(h);
    ASSERT_TRUE(h.load("Level 3"));
    h.frames(1, stepDt);
    h.object("FinalPanel").setActive(true);
    h.frames(1, stepDt);
}

TEST(LevelsFinish, AFirstFinishRaisesTheLevelReachedByOneWhateverTheLevel) {
    for (const int reached : {0, 1, 7}) {  // 0: no levels file yet
        SCOPED_TRACE(reached);
        Harness h;
        if (reached > 0) seedLevelReached(h, reached);
        finishLevel(h);
        const auto record = savedLevels(h);
        EXPECT_EQ(record.playerLevelNow, std::max(reached, 1) + 1);
        for (int i = 0; i < 50; ++i) EXPECT_EQ(record.levelCompleted[i], i == levelIndex) << i;
    }
}

TEST(LevelsFinish, ALevelFinishedAgainCountsNothingButIsSavedAgain) {
    Harness h;
    seedLevels(h, [](game::levels& l) {
        l.playerLevelNow = 8;
        l.levelCompleted.at(levelIndex) = true;
        l.levelCompleted.at(49) = true;
    });
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(levelsFile(h), old);
    finishLevel(h);
    h.frames(20, stepDt);
    EXPECT_GT(std::filesystem::last_write_time(levelsFile(h)), old);
    const auto record = savedLevels(h);
    EXPECT_EQ(record.playerLevelNow, 8);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(record.levelCompleted[i], i == levelIndex || i == 49) << i;
}

TEST(LevelsFinish, ACounterThatStartsWhileThePanelIsHiddenCountsNothingButSaves) {
    Harness h;
    h.addSceneText("Level 5", R"({ "format": 1, "objects": [
        { "id": 1, "name": "Counter", "tag": "Final Level",
          "components": [ { "class": "levels", "fields": { "finalLevel": { "object": 2 }, "intLevelCompleted": 4 } } ] },
        { "id": 2, "name": "FinalPanel", "active": false } ] })");
    ASSERT_TRUE(h.load("Level 5"));
    h.frames(1, stepDt);
    const auto record = savedLevels(h);
    EXPECT_EQ(record.playerLevelNow, 1);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(record.levelCompleted[i]) << i;
}

TEST(LevelsFinish, NextAndRestartLoadTheirScenes) {
    Harness next;
    finishLevel(next);
    next.press("NextButton");
    next.frames(1, stepDt);
    EXPECT_EQ(next.runtime().activeSceneName(), "Level 4");

    Harness restart;
    finishLevel(restart);
    restart.press("RestartButton");
    restart.frames(1, stepDt);
    EXPECT_EQ(restart.runtime().activeSceneName(), "Level 3");
    EXPECT_FALSE(restart.object("FinalPanel").activeSelf());  // a fresh copy of the scene
}

}  // namespace
