// Route files and their replay: what `dropshaft-autopilot --write-route` saves and
// `dropshaft --replay` plays.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/ui/Joystick.h"
#include "game/ball/player.h"
#include "game/replay/Replay.h"
#include "support/Harness.h"

namespace {

game::Route sampleRoute() {
    game::Route route;
    route.scene = "Level \"7\"";
    route.dt = 1.0f / 60.0f;
    route.frames = {{0, 0, false}, {1, -1, false}, {-0.25f, 0.1f, true}, {0.333333343f, 1, false}};
    return route;
}

TEST(AutopilotRoute, WritesAndReadsBackTheSameInputs) {
    const game::Route route = sampleRoute();
    const std::string path = support::tempFolder() + "/route.json";
    std::string error;
    ASSERT_TRUE(game::writeRoute(route, path, &error)) << error;
    const auto back = game::readRoute(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->scene, route.scene);
    EXPECT_EQ(back->dt, route.dt);  // the frame time must come back bit for bit
    ASSERT_EQ(back->frames.size(), route.frames.size());
    for (std::size_t i = 0; i < route.frames.size(); ++i) {
        EXPECT_EQ(back->frames[i].h, route.frames[i].h) << i;
        EXPECT_EQ(back->frames[i].v, route.frames[i].v) << i;
        EXPECT_EQ(back->frames[i].jump, route.frames[i].jump) << i;
    }
}

std::string repeated(const std::string& part, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += part;
    return all;
}

TEST(AutopilotRoute, RefusesBadFilesWithAReason) {
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {"", "not valid JSON"},
        {R"({"scene": "Level 1", "dt": 0.016, "frames": )" + std::string(4 << 20, '['), "nested deeper than 64 levels"},
        {R"({"scene": "Level 1", "dt": 0.016, "frames": [)" + repeated("{},", 1000001) + "{}]}", "more than 1000000 frames"},
        {"[1, 2]", "not a JSON object"},
        {R"({"dt": 0.016, "frames": []})", "\"scene\""},
        {R"({"scene": "", "dt": 0.016, "frames": []})", "\"scene\""},
        {R"({"scene": "Level 1", "frames": []})", "\"dt\""},
        {R"({"scene": "Level 1", "dt": 0, "frames": []})", "\"dt\""},
        {R"({"scene": "Level 1", "dt": 5, "frames": []})", "\"dt\""},
        {R"({"scene": "Level 1", "dt": 0.016, "frames": {}})", "\"frames\""},
        {R"({"scene": "Level 1", "dt": 0.016, "frames": [3]})", "frame 0"},
        {R"({"scene": "Level 1", "dt": 0.016, "frames": [{"h": "left"}]})", "frame 0: \"h\""},
        {R"({"scene": "Level 1", "dt": 0.016, "frames": [{}, {"v": 1e300}]})", "frame 1: \"v\""},
        {R"({"scene": "Level 1", "dt": 0.016, "frames": [{"jump": 1}]})", "frame 0: \"jump\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(game::parseRoute(c.json, &error)) << c.json.substr(0, 80);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json.substr(0, 80) << " gave: " << error;
    }
    std::string error;
    EXPECT_FALSE(game::readRoute(support::tempFolder() + "/missing.json", &error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

// What a route does not know is walked past, however large, and the last "frames" counts.
TEST(AutopilotRoute, UnknownKeysAreSkippedWithoutKeepingThem) {
    std::string error;
    const std::string bulk = "[" + repeated("[1, {\"a\": [2]}],", 1000) + "0]";
    const auto route = game::parseRoute(R"({"note": )" + bulk + R"(, "scene": "Level 2", "frames": [{"h": 1}], "dt": 0.02,
        "frames": [{"extra": )" + bulk + R"(, "v": -1, "jump": true}, {}]})", &error);
    ASSERT_TRUE(route) << error;
    EXPECT_EQ(route->scene, "Level 2");
    EXPECT_FLOAT_EQ(route->dt, 0.02f);
    ASSERT_EQ(route->frames.size(), 2u);
    EXPECT_EQ(route->frames[0].h, 0);
    EXPECT_EQ(route->frames[0].v, -1);
    EXPECT_TRUE(route->frames[0].jump);
    EXPECT_FALSE(route->frames[1].jump);
}

TEST(AutopilotRoute, AbsentAxesRestAtZero) {
    std::string error;
    const auto route = game::parseRoute(R"({"scene": "Level 1", "dt": 0.02, "frames": [{}, {"h": 1}]})", &error);
    ASSERT_TRUE(route) << error;
    ASSERT_EQ(route->frames.size(), 2u);
    EXPECT_EQ(route->frames[0].h, 0);
    EXPECT_EQ(route->frames[1].h, 1);
    EXPECT_EQ(route->frames[1].v, 0);
    EXPECT_FALSE(route->frames[1].jump);
}

// The feeder sets up each frame's inputs at the end of the frame before: frames[i] acts
// in frame i + 1, through the scene's joystick and its jump button.
TEST(AutopilotRoute, ReplayFeedsEachFrameItsInputs) {
    support::Harness h;
    h.addSceneFile("Jump", "autopilot/jump.json");
    ASSERT_TRUE(h.load("Jump"));
    auto& ball = h.component<game::player>("Player");
    const int countdown = 180;  // frames at 60 per second before the ball moves
    game::Route route;
    route.scene = "Jump";
    route.frames.resize(countdown + 30);
    for (int i = countdown; i < countdown + 10; ++i) route.frames[static_cast<std::size_t>(i)].h = 1;
    route.frames[countdown + 10].jump = true;
    route.frames[countdown + 20].v = -1;
    ASSERT_NE(game::startReplay(h.runtime(), route), nullptr);

    h.frames(countdown - 1);
    EXPECT_EQ(h.object("Player").transform().position().x, 0);
    h.frames(11);  // the countdown's last frame moves, then 9 more with h = 1, then one at rest
    EXPECT_NEAR(h.object("Player").transform().position().x, 10 * 7.0f / 60.0f, 1e-4);
    EXPECT_FALSE(ball.pular);
    const float before = h.object("Player").transform().position().y;
    h.frames(1);
    EXPECT_TRUE(ball.pular);
    EXPECT_GT(h.object("Player").transform().position().y, before);  // the jump rises in its own frame
    h.frames(10);
    EXPECT_NEAR(h.object("Player").transform().position().z, -7.0f / 60.0f, 1e-4);
    const float x = h.object("Player").transform().position().x;
    h.frames(30);  // past the recorded frames the joystick rests at 0
    EXPECT_EQ(h.object("Player").transform().position().x, x);
    EXPECT_EQ(h.runtime().findJoystick()->horizontal(), 0);
}

// A jump in the very first frame reaches the ball like any other; a route that presses a
// jump the scene does not have says so once, not in every frame.
TEST(AutopilotRoute, AFirstFrameJumpActsAndAMissingJumpButtonIsToldOnce) {
    support::Harness h;
    h.log().setEcho(false);
    h.addSceneFile("Jump", "autopilot/jump.json");
    ASSERT_TRUE(h.load("Jump"));
    game::Route route;
    route.scene = "Jump";
    route.frames.resize(5);
    route.frames[0].jump = true;
    ASSERT_NE(game::startReplay(h.runtime(), route), nullptr);
    h.frames(3);
    EXPECT_TRUE(h.component<game::player>("Player").pular);
    EXPECT_TRUE(h.log().lines().empty()) << h.log().lines()[0].text;

    ASSERT_TRUE(h.load("Jump"));
    h.object("Jump").setActive(false);
    for (auto& frame : route.frames) frame.jump = true;
    ASSERT_NE(game::startReplay(h.runtime(), route), nullptr);
    h.frames(8);
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_EQ(h.log().lines()[0].text, "replay: frame 2 presses the jump, but no active object is named \"Jump\"");
}

TEST(AutopilotRoute, ReplayNeedsABall) {
    support::Harness h;
    h.addSceneText("Empty", R"({"format": 1, "scene": "Empty", "objects": [{"id": 1, "name": "Camera"}]})");
    ASSERT_TRUE(h.load("Empty"));
    game::Route route;
    route.scene = "Empty";
    EXPECT_EQ(game::startReplay(h.runtime(), route), nullptr);
    EXPECT_TRUE(h.log().contains("replay: the scene \"Empty\" has no object named \"Player\""));
}

}  // namespace
