// scaleObstacle: growth or shrinkage for its start time on one timer shared by both flags.
#include <gtest/gtest.h>

#include <string>

#include "ObstacleScene.h"
#include "game/obstacles/scaleObstacle.h"

namespace {

using namespace obstacletest;
using engine::Vec3;

TEST(ScaleObstacle, ChangesForItsStartTimePlusAtMostOneFrameThenKeepsItsSize) {
    struct Case {
        std::string name;
        Vec3 start;
        Vec3 change;  // over the two seconds, before the last frame's overshoot
    };
    const Case cases[] = {
        {"GrowOnly", {1, 1, 1}, {2, 2, 2}},
        {"ShrinkOnly", {3, 3, 3}, {-1, -0.5f, -1}},
        // Both steps run each frame and take their time off the same timer, so the two
        // cancel and both end after one second.
        {"Both", {2, 2, 2}, {0, 0, 0}},
        {"Neither", {1, 1, 1}, {0, 0, 0}},
    };
    for (float dt : {frame, 0.07f}) {
        Scene s("scale.json");
        ASSERT_TRUE(s.loaded);
        const int frames = static_cast<int>(2 / dt);  // the frames that fit in the two seconds
        s.h.frames(frames, dt);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " dt " + std::to_string(dt));
            s.h.frames(1, dt);
            const Vec3 settled = s.pose(c.name).scale;
            for (int axis = 0; axis < 3; ++axis) {
                const float rate = c.change[axis] / 2;
                const float expected = c.start[axis] + c.change[axis];
                const float lo = rate < 0 ? expected + rate * dt : expected;
                const float hi = rate < 0 ? expected : expected + rate * dt;
                EXPECT_GE(settled[axis], lo - 1e-4f);
                EXPECT_LE(settled[axis], hi + 1e-4f);
            }
        }
        s.h.frames(60, dt);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " later, dt " + std::to_string(dt));
            const Vec3 later = s.pose(c.name).scale;
            s.h.frames(10, dt);
            EXPECT_EQ(s.pose(c.name).scale, later);
        }
    }
}

TEST(ScaleObstacle, BothFlagsShareTheTimerAndBothClear) {
    Scene s("scale.json");
    ASSERT_TRUE(s.loaded);
    auto& both = s.component<game::scaleObstacle>("Both");
    s.h.frames(framesPerSecond - 2, frame);
    EXPECT_TRUE(both.increase);
    EXPECT_TRUE(both.decrease);
    s.h.frames(3, frame);
    EXPECT_FALSE(both.increase);
    EXPECT_FALSE(both.decrease);
}

}  // namespace
