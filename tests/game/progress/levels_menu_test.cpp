// The menu side of levels: lock images and level-based tier blocks from the level reached
// in the levels save file, and the scene loads of the play and level buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/progress/SavePoints.h"
#include "game/progress/levels.h"
#include "game/progress/levels_scenes.h"
#include "game/scoring/points.h"

namespace {

using namespace levelstest;
using support::Harness;

void openMenu(Harness& h) {
    addScenes(h);
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1, stepDt);
}

TEST(LevelsMenu, ALevelButtonLosesItsLockOnceItsLevelIsReached) {
    struct Case {
        int reached;  // 0: no levels file (a first launch)
        bool lock1, lock2, lock3;
    };
    for (const Case& c : {Case{0, false, true, true}, Case{1, false, true, true}, Case{2, false, false, true},
                          Case{3, false, false, false}}) {
        SCOPED_TRACE(c.reached);
        Harness h;
        if (c.reached > 0) seedLevelReached(h, c.reached);
        openMenu(h);
        EXPECT_EQ(h.exists("Level1Lock"), c.lock1);
        EXPECT_EQ(h.exists("Level2Lock"), c.lock2);
        EXPECT_EQ(h.exists("Level3Lock"), c.lock3);
    }
}

TEST(LevelsMenu, TierBlocksGoAtLevels20And40) {
    struct Case {
        int reached;
        bool intermediaryBlocked, advancedBlocked;
    };
    for (const Case& c : {Case{19, true, true}, Case{20, false, true}, Case{39, false, true}, Case{40, false, false}}) {
        SCOPED_TRACE(c.reached);
        Harness h;
        seedLevelReached(h, c.reached);
        openMenu(h);
        EXPECT_EQ(h.exists("BlockIntermediary2"), c.intermediaryBlocked);
        EXPECT_EQ(h.exists("BlockAdvanced2"), c.advancedBlocked);
        // The points-based blocks do not look at the level reached.
        EXPECT_TRUE(h.exists("BlockIntermediary"));
        EXPECT_TRUE(h.exists("BlockAdvanced"));
    }
}

TEST(LevelsMenu, PlayLoadsTheLevelReachedAndTheLastLevelOnceAllAreDone) {
    struct Case {
        int reached;  // 0: no levels file
        std::string scene;
    };
    for (const Case& c : {Case{0, "Level 1"}, Case{7, "Level 7"}, Case{50, "Level 50"}, Case{51, "Level 50"}}) {
        SCOPED_TRACE(c.reached);
        Harness h;
        if (c.reached > 0) seedLevelReached(h, c.reached);
        openMenu(h);
        h.press("PlayButton");
        h.frames(1, stepDt);
        EXPECT_EQ(h.runtime().activeSceneName(), c.scene);
    }
}

TEST(LevelsMenu, ALevelButtonLoadsItsLevelWithoutATestOfItsOwn) {
    Harness h;
    openMenu(h);
    ASSERT_TRUE(h.exists("Level2Lock"));  // locked: only the scene's lock image would hold it back
    h.press("Level2Button");
    h.frames(1, stepDt);
    EXPECT_EQ(h.runtime().activeSceneName(), "Level 2");
}

TEST(LevelsMenu, ALevelsFileHoldingAnotherRecordLeavesTheCreationValues) {
    Harness h;
    h.addSceneText("PointsSeed", R"({ "format": 1, "objects": [ { "id": 1, "name": "Seed",
        "components": [ { "class": "points" } ] } ] })");
    ASSERT_TRUE(h.load("PointsSeed"));
    game::SavePoints::SavePlayer(h.component<game::points>("Seed"));
    std::filesystem::copy_file(game::SavePoints::path(h.runtime()), levelsFile(h));
    openMenu(h);
    EXPECT_FALSE(h.exists("Level1Lock"));  // level reached 1, and the rest of wake ran
    EXPECT_TRUE(h.exists("Level2Lock"));
}

// The wake goes on with the scene's level reached (1): the first button opens, the rest stay locked.
TEST(LevelsMenu, AnUnreadableLevelsFileLeavesTheSceneValuesAndTheWakeGoesOn) {
    Harness h;
    addScenes(h);
    std::ofstream(levelsFile(h), std::ios::binary) << "not a save stream";
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1, stepDt);
    EXPECT_FALSE(h.exists("Level1Lock"));
    EXPECT_TRUE(h.exists("Level2Lock"));
    EXPECT_TRUE(h.exists("BlockIntermediary2"));
    std::size_t logged = 0;
    for (const auto& line : h.log().lines()) logged += line.text.rfind("levels.onWake: ", 0) == 0;
    std::size_t instances = 0;  // one line for each instance that woke, naming its object
    for (const auto& o : h.runtime().objects())
        if (const auto* c = o->find<game::levels>(); c && c->hasWoken()) ++instances;
    EXPECT_GE(instances, 1u);
    EXPECT_EQ(logged, instances);
    std::ifstream file(levelsFile(h), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "not a save stream");  // left as it was
}

}  // namespace
