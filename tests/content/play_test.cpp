// Runs played headless with the keys: from the menu's play button into Level 1 and down to
// the White pad, and every level along the route its scene carries, collecting every
// fragment, which is also how the printed maxima are known to be reachable.
#include <gtest/gtest.h>

#include "Content.h"
#include "game/progress/levels.h"
#include "game/scoring/gameCoins.h"
#include "game/scoring/points.h"

namespace {

TEST(Play, FromTheMenusPlayButtonToALandingInLevelOne) {
    support::Harness h;
    h.settings().setInt("firstsprite", 1);
    h.settings().setInt("sounds", 1);
    ASSERT_TRUE(h.load("Menu"));
    h.frames(2);
    h.press("PlayButton");
    h.frames(2);
    ASSERT_EQ(h.runtime().activeSceneName(), "Level 1");
    ASSERT_TRUE(content::flyRoute(h));
    h.frames(10);
    const auto& ball = h.component<game::points>("Player");
    EXPECT_EQ(ball.floor, "(White)");
    EXPECT_EQ(ball.playerTotalPoints.at(0), h.component<game::points>("Player").maxLevelPoints);
    EXPECT_EQ(h.component<game::gameCoins>("Player").playerCoins, 50 + 15 + 15 + 3 * ball.fragmentsMax);
    EXPECT_TRUE(h.component<game::levels>("LevelCounter").levelCompleted.at(0));
    EXPECT_EQ(h.object("FinishSound").find<engine::AudioSource>()->playCount(), 1);
    EXPECT_EQ(content::warnings(h.log()), std::vector<std::string>{});
    h.press("NextButton");
    h.frames(2);
    EXPECT_EQ(h.runtime().activeSceneName(), "Level 2");
}

TEST(Play, ABallLeftAloneCrashesInLevelOne) {
    support::Harness h;
    ASSERT_TRUE(h.load("Level 1"));
    EXPECT_TRUE(h.framesUntil([&] { return h.object("GameOverPanel").activeInHierarchy(); }, 60 * 20));
    EXPECT_FALSE(h.object("LevelCompletePanel").activeInHierarchy());
}

TEST(Play, EveryLevelCanBeFlownToTheWhitePadPastEveryFragment) {
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        support::Harness h;
        ASSERT_TRUE(h.load("Level " + std::to_string(n)));
        const auto& ball = h.component<game::points>("Player");
        const int obstacles = static_cast<int>(ball.obstaclesNumber);
        EXPECT_TRUE(content::flyRoute(h));
        h.frames(5);
        EXPECT_EQ(ball.levelPoints, obstacles + 1);
        EXPECT_EQ(ball.floorPoints, 15);
        EXPECT_EQ(ball.fragments, ball.fragmentsMax);
        EXPECT_EQ(ball.nowValorPoints, ball.maxLevelPoints);
    }
}

}  // namespace
