// The feedback in a generated level, beside the game's own components: the landing's grade
// and the summary's count-up, which must end on exactly what the scoring writes even while
// the scoring is still catching up distance marks; the crash's shake leaves the camera
// where the ball's controller put it.
#include <gtest/gtest.h>

#include "engine/ui/UIText.h"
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
    EXPECT_NE(textOf(h, "PointsLine2"), "Level Points:  " + std::to_string(pts.levelPoints)) << "still counting";
    h.frames(70, dt);
    EXPECT_EQ(textOf(h, "PointsLine0"), "Total Points:  " + std::to_string(pts.playerTotalPoints[0]));
    EXPECT_EQ(textOf(h, "PointsLine2"), "Level Points:  " + std::to_string(pts.levelPoints));
    EXPECT_EQ(textOf(h, "PointsLine3"), "Floor (White) Points:  15");
    EXPECT_EQ(textOf(h, "FragmentsLine"), "0 / " + std::to_string(pts.fragmentsMax));
    EXPECT_TRUE(h.object("NewBest").activeInHierarchy()) << "a first finish raises the best from 0";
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
