// The numbers the scenes carry agree with each other: per-level indices, the maxima on the
// menu's labels (counted from the level scenes the way the points code counts them) and
// the tier maxima the menu prints.
#include <gtest/gtest.h>

#include <map>

#include "Content.h"
#include "game/progress/levels.h"
#include "game/scoring/gameCoins.h"
#include "game/scoring/points.h"

namespace {

// The best plain total of a level: every mark (obstacles + 1), White (15), every fragment.
std::map<int, int> maximaFromLevels() {
    std::map<int, int> maxima;
    for (int n = 1; n <= 50; ++n) {
        // A new harness for each level, so no state carries over from the one before.
        support::Harness h;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is
        // recorded and the loop goes on.
        EXPECT_TRUE(h.load("Level " + std::to_string(n)));
        const auto& ball = h.component<game::points>("Player");  // woken, not yet started
        // With 10 obstacles and 4 fragments this is 11 + 15 + 12 = 38.
        maxima[n] = (static_cast<int>(ball.obstaclesNumber) + 1) + 15 + 3 * ball.fragmentsMax;
    }
    return maxima;
}

// Both ends are included, and a level missing from the map makes at() throw.
int sum(const std::map<int, int>& maxima, int first, int last) {
    int s = 0;
    for (int n = first; n <= last; ++n) s += maxima.at(n);
    return s;
}

TEST(Numbers, EachLevelKnowsItsOwnEntriesAndTheNextLevel) {
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        support::Harness h;
        ASSERT_TRUE(h.load("Level " + std::to_string(n)));
        // Entries in the per-level lists count from 0, so Level 1 uses entry 0 and Level 50 entry
        // 49.
        EXPECT_EQ(h.component<game::points>("Player").eachTotalPoints, n - 1);
        EXPECT_EQ(h.component<game::gameCoins>("Player").intAlreadyPlayed, n - 1);
        auto& counter = h.component<game::levels>("LevelCounter");
        EXPECT_TRUE(h.object("LevelCounter").compareTag("Final Level"));
        EXPECT_EQ(counter.intLevelCompleted, n - 1);
        EXPECT_EQ(counter.finalLevel.tryGet(), &h.object("LevelCompletePanel"));
        // Unlike the entries above, this is a level number counted from 1; Level 50 carries 51.
        EXPECT_EQ(h.component<game::levels>("LevelFlow").nextlevel, n + 1);
        EXPECT_FALSE(h.object("LevelCompletePanel").activeSelf());
        EXPECT_GE(h.component<game::points>("Player").fragmentsMax, 1);
    }
}

TEST(Numbers, MenuLabelsShowEachLevelsMaximumAndTheTiersAddUp) {
    const auto maxima = maximaFromLevels();
    // The ranges share their end levels: 21 is in the first two sums and 41 in the last two. The
    // expected totals depend on that, and they are the same 800, 912 and 540 the menu prints in
    // the next test.
    EXPECT_EQ(sum(maxima, 1, 21), 800);
    EXPECT_EQ(sum(maxima, 21, 41), 912);
    EXPECT_EQ(sum(maxima, 41, 50), 540);
    support::Harness h;
    ASSERT_TRUE(h.load("Menu"));
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        const std::string label = "Level " + std::to_string(n) + " Points";
        EXPECT_TRUE(h.object(label).compareTag("LevelUI"));
        EXPECT_EQ(h.component<game::points>(label).eachTotalPoints, n - 1);
        // Ties the menu to the level scenes: adding an obstacle or a fragment to a level changes
        // its maximum here, and the label's number has to change with it.
        EXPECT_EQ(h.component<game::points>(label).maxLevelPoints, maxima.at(n));
        auto& button = h.component<game::levels>("Level " + std::to_string(n));
        // The button holds the level number itself, while the label beside it holds the entry, one
        // less.
        EXPECT_EQ(button.enableLevel, n);
        EXPECT_EQ(button.img.tryGet(), &h.object("Level " + std::to_string(n) + " Lock"));
    }
}

TEST(Numbers, TheMenuOpensWithTheTierLabelsAndOnlyLevelOneUnlocked) {
    // No progress is set up before the load, which is why the totals below start at 0 and Level 1
    // has no points to show.
    support::Harness h;
    ASSERT_TRUE(h.load("Menu"));
    h.press("LevelsButton");
    h.frames(2);
    EXPECT_EQ(h.object("BeginnerPoints").find<engine::UIText>()->text(), "Beginner All Points: 0 / 800");
    EXPECT_EQ(h.object("IntermediaryPoints").find<engine::UIText>()->text(), "Intermediary All Points: 0 / 912");
    EXPECT_EQ(h.object("AdvancedPoints").find<engine::UIText>()->text(), "Advanced All Points: 0 / 540");
    for (const char* block : {"BlockIntermediaryPoints", "BlockIntermediaryLevels", "BlockAdvancedPoints", "BlockAdvancedLevels"})
        EXPECT_TRUE(h.exists(block)) << block;
    h.press("TierButtonBeginner");
    h.frames(2);
    // Level 1 and Level 2 are checked as a pair: the first lock must be gone and the next one
    // still there, so neither unlocking nothing nor unlocking everything passes.
    EXPECT_FALSE(h.exists("Level 1 Lock"));
    EXPECT_TRUE(h.exists("Level 2 Lock"));
    EXPECT_EQ(h.object("Level 1 Points").find<engine::UIText>()->text(), "Points:   -");
}

}  // namespace
