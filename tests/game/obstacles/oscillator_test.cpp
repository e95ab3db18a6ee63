// The x, y and z oscillators: strict turning tests on the world position before the move,
// bounds that are absolute world coordinates, no clamping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObstacleScene.h"
#include "game/obstacles/xpositionObstacle.h"
#include "game/obstacles/ypositionObstacle.h"
#include "game/obstacles/zpositionObstacle.h"

namespace {

using namespace obstacletest;

// Speed the expectations assume for the fixture's objects, in units per second; one frame then
// moves 3 / 60 = 0.05 units.
constexpr float velocity = 3;
constexpr float step = velocity * frame;

// Returns frames + 1 samples: at[0] is the position before the first frame, so at[f] - at[f - 1]
// is the movement made in frame f.
std::vector<float> track(Scene& s, const std::string& name, int axis, int frames) {
    std::vector<float> at{s.pose(name).position[axis]};
    for (int f = 0; f < frames; ++f) {
        s.h.frames(1, frame);
        at.push_back(s.pose(name).position[axis]);
    }
    return at;
}

TEST(Oscillators, PlacedBeyondTheLimitComesBackAndThenStaysBetweenTheBounds) {
    struct Case {
        std::string name;
        int axis;
    };
    for (const Case& c : {Case{"BeyondX", 0}, Case{"BeyondY", 1}, Case{"BeyondZ", 2}}) {
        SCOPED_TRACE(c.name);
        Scene s("oscillators.json");
        ASSERT_TRUE(s.loaded);
        const engine::Vec3 start = s.pose(c.name).position;
        const auto at = track(s, c.name, c.axis, 10 * framesPerSecond);
        std::size_t f = 1;
        // Follows the way back until a sample is at or below -2, checking that every step is a
        // full one downwards. The object may end up to one step past the bound, because the turn
        // is decided from the position before a move.
        for (; at[f - 1] > -2; ++f) EXPECT_NEAR(at[f] - at[f - 1], -step, 1e-4f) << "frame " << f;
        EXPECT_GE(at[f - 1], -2 - step - 1e-4f);
        int turns = 0;
        for (std::size_t g = f; g < at.size(); ++g) {
            EXPECT_GE(at[g], -2 - step - 1e-4f) << "frame " << g;
            EXPECT_LE(at[g], 2 + step + 1e-4f) << "frame " << g;
            // Two successive movements of opposite sign give a negative product, which marks a
            // turn. Counting starts at sample f, so a reversal at the first arrival, sample f - 1,
            // is left out.
            if (g + 1 < at.size() && (at[g + 1] - at[g]) * (at[g] - at[g - 1]) < 0) ++turns;
        }
        // Back at -2 after 12 units (4 s), then legs of 4 units in 4/3 s: turns at about
        // 5.3, 6.7, 8 and 9.3 s.
        EXPECT_EQ(turns, 4);
        // Only the class's own axis moves.
        const engine::Vec3 end = s.pose(c.name).position;
        // Exact equality fits here, as an axis that is never written picks up no rounding.
        for (int other = 0; other < 3; ++other) {
            if (other == c.axis) continue;
            EXPECT_EQ(end[other], start[other]);
        }
    }
}

// Starts at x = 2 going up: 2 is not beyond the limit, so frame one moves to 2.05. Frame two finds
// 2.05 > 2, flips the direction and moves back to 2.
TEST(Oscillators, ACoordinateEqualToTheLimitKeepsItsDirectionForThatFrame) {
    Scene s("oscillators.json");
    ASSERT_TRUE(s.loaded);
    auto& onLimit = s.component<game::xpositionObstacle>("OnLimit");
    EXPECT_EQ(onLimit.dirX, 1);
    const auto at = track(s, "OnLimit", 0, 2);
    EXPECT_NEAR(at[1], 2 + step, 1e-5f);
    EXPECT_NEAR(at[2], 2, 1e-5f);
    EXPECT_EQ(onLimit.dirX, -1);
}

TEST(Oscillators, BoundsAreWorldCoordinatesAlsoUnderAMovedParent) {
    Scene s("oscillators.json");
    ASSERT_TRUE(s.loaded);
    // Five seconds cover 15 units, enough to reach 102 after 2 units, 98 after 6, 102 after 10 and
    // 98 after 14.
    const auto at = track(s, "Carried", 0, 5 * framesPerSecond);
    EXPECT_EQ(at[0], 100);
    EXPECT_NEAR(at[1], 100 + step, 1e-4f);
    for (float x : at) {
        EXPECT_GE(x, 98 - step - 1e-3f);
        EXPECT_LE(x, 102 + step + 1e-3f);
    }
}

TEST(Oscillators, EachClassKeepsItsOwnDirectionField) {
    Scene s("oscillators.json");
    ASSERT_TRUE(s.loaded);
    // One frame is enough, since all three start beyond their limit and flip before their first
    // move.
    s.h.frames(1, frame);
    EXPECT_EQ(s.component<game::xpositionObstacle>("BeyondX").dirX, -1);
    EXPECT_EQ(s.component<game::ypositionObstacle>("BeyondY").dirY, -1);
    EXPECT_EQ(s.component<game::zpositionObstacle>("BeyondZ").dirZ, -1);
}

}  // namespace
