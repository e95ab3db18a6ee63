// From the menu into a level and back: the ball's own controller plays the fixture level from
// load to landing, and the menu then shows what the run earned, read back from the save files.
#include <gtest/gtest.h>

#include "game/ball/player.h"
#include "game/scoring/ScoringScenes.h"

namespace {

using namespace scoringtest;
using support::Harness;

void addPlayedScenes(Harness& h) {
    h.addSceneFile("Menu", "scoring/menu.json");
    h.addSceneFile("Level 3", "scoring/level_player.json");
}

void expectMenuShowsTheRun(Harness& h) {
    EXPECT_EQ(h.runtime().activeSceneName(), "Menu");
    EXPECT_EQ(text(h, "Level3Label"), "Points:  25 / 26");
    EXPECT_EQ(text(h, "Level1Label"), "Points:   -");
    EXPECT_EQ(text(h, "BeginnerLabel"), "Beginner All Points: 25 / 800");
    EXPECT_EQ(text(h, "IntermediaryLabel"), "Intermediary All Points: 0 / 912");
    EXPECT_EQ(text(h, "WalletText"), "86");
    EXPECT_FALSE(h.exists("Level2Lock"));  // level reached 2: the button of level 2 opens
    EXPECT_TRUE(h.exists("Level3Lock"));
    EXPECT_TRUE(h.exists("BlockIntermediary"));
    EXPECT_TRUE(h.exists("BlockIntermediary2"));
}

TEST(EndToEnd, AFinishedLevelShowsInTheMenuAfterAReturnAndAfterARelaunch) {
    Harness h;
    addPlayedScenes(h);
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    EXPECT_TRUE(h.exists("Level2Lock"));
    h.press("Level3Button");
    h.frames(1);
    ASSERT_EQ(h.runtime().activeSceneName(), "Level 3");

    // The countdown, then the fall at 20 units a second onto the white floor.
    ASSERT_TRUE(h.framesUntil([&] { return h.object("FinalPanel").activeSelf(); }, 600));
    h.frames(3);
    EXPECT_EQ(text(h, "PointsText"), "4");
    EXPECT_EQ(text(h, "FragmentText"), "2");
    EXPECT_EQ(text(h, "PointsLine0"), "Total Points:  25");
    EXPECT_EQ(text(h, "PointsLine3"), "Floor (White) Points:  15");
    EXPECT_EQ(text(h, "CoinsLine0"), "Total Coins:  36");

    ASSERT_TRUE(h.runtime().callAction(h.component<game::player>("Player"), "MainMenu"));
    h.frames(2);
    expectMenuShowsTheRun(h);
    h.quit();

    Harness relaunched(h.dataDir(), h.configDir());
    addPlayedScenes(relaunched);
    ASSERT_TRUE(relaunched.load("Menu"));
    relaunched.frames(2);
    expectMenuShowsTheRun(relaunched);
    EXPECT_EQ(saved<game::SaveLevels>(relaunched).playerLevelNow, 2);
    EXPECT_EQ(saved<game::SavePoints>(relaunched).playerTotalPoints[2], 25);
    EXPECT_EQ(saved<game::SaveCoins>(relaunched).playerCoins, 86);
}

}  // namespace
