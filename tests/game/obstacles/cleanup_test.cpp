// destroyObstacles: an object strictly more than 2 units above the ball named "Player" is
// removed in that frame; without such a ball nothing is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObstacleScene.h"

namespace {

using namespace obstacletest;

const std::vector<std::string> leftovers = {"AtTwo", "JustAbove", "Level", "Below", "FarAbove", "Carried"};

std::vector<std::string> present(Scene& s) {
    std::vector<std::string> names;
    for (const auto& n : leftovers)
        if (s.h.exists(n)) names.push_back(n);
    return names;
}

TEST(CleanUp, ObjectsMoreThanTwoUnitsAboveTheBallGoInThatFrame) {
    // Heights: AtTwo 12, JustAbove 12.001, Level 10, Below -5, FarAbove 40, and Carried at
    // 13 in the world (8 above a holder at 5).
    struct Step {
        float ballY;
        std::vector<std::string> remaining;
    };
    const Step steps[] = {
        {10, {"AtTwo", "Level", "Below"}},
        {10, {"AtTwo", "Level", "Below"}},
        {9.999f, {"Level", "Below"}},
        {8, {"Level", "Below"}},
        {7.99f, {"Below"}},
        {-7, {"Below"}},
        {-7.01f, {}},
    };
    Scene s("cleanup.json");
    ASSERT_TRUE(s.loaded);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ballY);
        s.object("Player").transform().setPosition({0, step.ballY, 0});
        s.h.frames(1, frame);
        EXPECT_EQ(present(s), step.remaining);
    }
}

TEST(CleanUp, NothingGoesWithoutAnActiveObjectNamedPlayer) {
    struct Case {
        std::string fixture;
        bool hidePlayer;
    };
    for (const Case& c : {Case{"cleanup_no_player.json", false}, Case{"cleanup.json", true}}) {
        SCOPED_TRACE(c.fixture);
        Scene s(c.fixture);
        ASSERT_TRUE(s.loaded);
        if (c.hidePlayer) {
            s.object("Player").transform().setPosition({0, -100, 0});
            s.object("Player").setActive(false);
        }
        s.h.frames(60, frame);
        EXPECT_EQ(present(s), leftovers);
    }
}

}  // namespace
