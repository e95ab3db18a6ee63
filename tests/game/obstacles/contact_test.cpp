// A blinking obstacle changes only the drawing: hidden, it still stops the falling ball
// and ends the run.
#include <gtest/gtest.h>

#include "ObstacleScene.h"

namespace {

using namespace obstacletest;

TEST(HiddenObstacle, StillEndsTheRunOnContact) {
    Scene s("contact.json");
    ASSERT_TRUE(s.loaded);
    // After the 3 s countdown the ball falls 9 units to the obstacle's top in about 0.45 s,
    // while the obstacle is in its hidden second.
    const bool lost = s.h.framesUntil([&] { return s.object("GameOverPanel").activeSelf(); }, 5 * framesPerSecond);
    ASSERT_TRUE(lost);
    const auto frames = s.h.runtime().frameCount();
    EXPECT_GT(frames, 3u * framesPerSecond);
    EXPECT_LT(frames, 4u * framesPerSecond);
    EXPECT_FALSE(s.drawn("Ghost"));
    EXPECT_GT(s.pose("Player").position.y, 20);
    EXPECT_FALSE(s.object("LevelCompletePanel").activeSelf());
}

}  // namespace
