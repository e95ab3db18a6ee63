// The feedback in a generated level, beside the game's own components: the landing's grade
// and the summary's count-up, which must end on exactly what the scoring writes even while
// the scoring is still catching up distance marks; the crash's shake leaves the camera
// where the ball's controller put it. While the count-up runs, the summary's texts are on
// every frame exactly what the scoring and the wallet write.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/scoring/gameCoins.h"
#include "game/scoring/points.h"
#include "support/Harness.h"

namespace {

constexpr float dt = 1.0f / 60;
constexpr int countdownFrames = 180;

std::string textOf(support::Harness& h, const std::string& name) { return h.object(name).find<engine::UIText>()->text(); }

TEST(FeedbackInALevel, ALandingOnWhiteSaysPerfectAndTheSummaryEndsOnTheScoringsOwnTexts) {
    support::Harness h;
    ASSERT_TRUE(h.load("Level 1"));
    h.frames(countdownFrames, dt);
    // Straight onto the White pad: every distance mark is still to be caught up, one a frame.
    h.object("Player").transform().setPosition({0, -0.45f, 0});
    h.frames(2, dt);  // a physics step comes within two frames
    ASSERT_TRUE(h.object("LevelCompletePanel").activeInHierarchy());
    EXPECT_EQ(textOf(h, "LandingGrade"), "PERFECT");
    h.frames(20, dt);
    const game::points& pts = h.component<game::points>("Player");
    EXPECT_EQ(textOf(h, "PointsLine2"), "Level Points:  " + std::to_string(pts.levelPoints));
    EXPECT_NE(textOf(h, "Counting PointsLine2"), textOf(h, "PointsLine2")) << "still counting";
    h.frames(70, dt);
    EXPECT_EQ(textOf(h, "PointsLine0"), "Total Points:  " + std::to_string(pts.playerTotalPoints[0]));
    EXPECT_EQ(textOf(h, "PointsLine2"), "Level Points:  " + std::to_string(pts.levelPoints));
    EXPECT_EQ(textOf(h, "PointsLine3"), "Floor (White) Points:  15");
    EXPECT_EQ(textOf(h, "FragmentsLine"), "0 / " + std::to_string(pts.fragmentsMax));
    EXPECT_TRUE(h.object("NewBest").activeInHierarchy()) << "a first finish raises the best from 0";
}

// The summary lines as the scoring and the wallet write them, from their counts, on every
// frame of the count-up: line 0 holds the best as it stood before the frame.
TEST(FeedbackInALevel, EveryFrameOfTheCountUpTheSummaryReadsAsTheGameWroteIt) {
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "with 2X" : "without 2X");
        support::Harness h;
        ASSERT_TRUE(h.load("Level 12"));
        game::points& pts = h.component<game::points>("Player");
        const game::gameCoins& coins = h.component<game::gameCoins>("Player");
        ASSERT_EQ(pts.eachTotalPoints, 11);
        pts.playerTotalPoints[11] = 10;
        h.frames(countdownFrames, dt);
        if (doubled) {
            h.press("DoubleButton");
            h.frames(1, dt);
        }
        const std::string x = doubled ? "(2X)" : "";
        const int times = doubled ? 2 : 1;
        h.object("Player").transform().setPosition({0, -0.45f, 0});
        ASSERT_TRUE(h.framesUntil([&] { return h.object("LevelCompletePanel").activeInHierarchy(); }, 4, dt));
        long long best = 10;
        bool counted = false;
        for (int frame = 0; frame < 80; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            if (frame > 0) h.frames(1, dt);
            ASSERT_EQ(pts.savepoints, frame + 1);
            const int total = (pts.levelPoints + pts.floorPoints + 3 * pts.fragments) * times;
            EXPECT_EQ(textOf(h, "PointsLine0"), "Total Points" + x + ":  " + std::to_string(best));
            EXPECT_EQ(textOf(h, "PointsLine1"), "Fragments Points" + x + ":  " + std::to_string(pts.fragments) + " 3X");
            EXPECT_EQ(textOf(h, "PointsLine2"), "Level Points" + x + ":  " + std::to_string(pts.levelPoints));
            EXPECT_EQ(textOf(h, "PointsLine3"), "Floor (White) Points" + x + ":  15");
            EXPECT_EQ(textOf(h, "FragmentsLine"),
                      std::to_string(pts.fragments) + (doubled ? " /  " : " / ") + std::to_string(pts.fragmentsMax));
            best = std::max<long long>(best, total);
            if (coins.savecoins > 0) {
                EXPECT_EQ(textOf(h, "CoinsLine0"), "Total Coins" + x + ":  " +
                                                       std::to_string((15 + coins.floorCoins + 3 * coins.fragments) * times));
                EXPECT_EQ(textOf(h, "CoinsLine1"), "Fragments Coins" + x + ":  " + std::to_string(coins.fragments) + " 3X");
                EXPECT_EQ(textOf(h, "CoinsLine2"), "Level Coins" + x + ":  15");
                EXPECT_EQ(textOf(h, "CoinsLine3"), "Floor White Coins" + x + ":  15");
            } else {
                EXPECT_EQ(textOf(h, "CoinsLine0"), "") << "the payout comes at the next physics step";
            }
            const std::string shown = textOf(h, "Counting PointsLine2");
            if (!shown.empty() && shown != textOf(h, "PointsLine2") && h.object("Counting PointsLine2").activeInHierarchy())
                counted = true;
        }
        EXPECT_EQ(coins.savecoins, 1);
        EXPECT_TRUE(counted) << "the count-up ran over the lines";
        EXPECT_EQ(textOf(h, "Counting PointsLine2"), "") << "the count-up is over";
        EXPECT_GT(best, 10);
        EXPECT_TRUE(h.object("NewBest").activeInHierarchy());
    }
}

// The title screen: the ball turns, the light band moves, and the home buttons come in
// from the sides and end exactly where the scene placed them.
TEST(TitleMotion, TheBallTurnsTheLightSweepsAndTheButtonsEndInTheirPlaces) {
    support::Harness h;
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1, dt);
    const engine::UIRect& play = *h.object("PlayButton").find<engine::UIRect>();
    const engine::UIRect& levels = *h.object("LevelsButton").find<engine::UIRect>();
    EXPECT_LT(play.x, -500) << "PLAY comes from the left";
    EXPECT_GT(levels.x, 500) << "LEVELS comes from the right";
    const engine::Quat turned = h.object("HomeBall").transform().localRotation();
    const float lightAt = h.object("BackdropLight").transform().localPosition().x;
    h.frames(60, dt);
    EXPECT_EQ(play.x, 0);
    EXPECT_EQ(levels.x, 0);
    EXPECT_EQ(h.object("SpritesButton").find<engine::UIRect>()->x, 0);
    EXPECT_NE(h.object("HomeBall").transform().localRotation().y, turned.y);
    EXPECT_NE(h.object("BackdropLight").transform().localPosition().x, lightAt);
}

TEST(FeedbackInALevel, ACrashShakesTheCameraAndLeavesItWhereTheBallLeftIt) {
    support::Harness h;
    ASSERT_TRUE(h.load("Level 1"));
    h.frames(countdownFrames + 5, dt);
    const engine::Vec3 obstacle = h.object("Obstacle 01").transform().position();
    const engine::Vec3 rest = h.object("Main Camera").transform().position();  // nothing moves it after the crash
    h.object("Player").transform().setPosition(obstacle);
    h.frames(2, dt);
    ASSERT_TRUE(h.object("GameOverPanel").activeInHierarchy());
    EXPECT_TRUE(h.object("CrashFlash").activeInHierarchy());
    h.frames(3, dt);
    const engine::Vec3 shaken = h.object("Main Camera").transform().position();
    EXPECT_TRUE(shaken.x != rest.x || shaken.z != rest.z);
    h.frames(30, dt);
    const engine::Vec3 after = h.object("Main Camera").transform().position();
    EXPECT_EQ(after.x, rest.x);
    EXPECT_EQ(after.y, rest.y);
    EXPECT_EQ(after.z, rest.z);
    EXPECT_FALSE(h.object("CrashFlash").activeInHierarchy());
}

}  // namespace
