// How a run ends: obstacle and death wall contacts lose it, floors finish the level, the
// side walls push the ball back; and a whole headless run down the shaft.
#include <gtest/gtest.h>

#include <string>

#include "BallScene.h"
#include "engine/core/Transform.h"

namespace {

using balltest::Shaft;
using engine::Vec3;

TEST(Contacts, EachKindEndsTheRunItsWayAndPlaysOnlyWithSoundsOn) {
    struct Case {
        std::string target;
        bool lost;  // else the level is finished
    };
    const Case cases[] = {
        {"Block", true}, {"White Floor", false}, {"Grey Floor", false}, {"Black Floor", false}, {"Death", true},
    };
    for (const Case& c : cases) {
        for (int sounds : {0, 1}) {
            SCOPED_TRACE(c.target + " sounds " + std::to_string(sounds));
            Shaft s(sounds);
            // The contact comes during the countdown, before play has begun, so the run is over
            // before it starts.
            const Vec3 touched = s.touchTopOf(c.target);
            EXPECT_EQ(s.shown("GameOverPanel"), c.lost);
            EXPECT_EQ(s.shown("LevelCompletePanel"), !c.lost);
            // The setting is 0 or 1, so it also serves as the expected number of plays.
            EXPECT_EQ(s.plays("LoseSound"), c.lost ? sounds : 0);
            EXPECT_EQ(s.plays("FinishSound"), c.lost ? 0 : sounds);

            // Either way the ball stays where it touched, and play never begins.
            const Vec3 there = s.ballAt();
            balltest::expectNear(there, touched, 0.01f);
            s.h.hold("w");
            s.h.joystick(1, 1);
            // The wait is 180 + 30 frames with a key and the joystick held, well past the end of a
            // normal countdown. If the contact had not stopped the countdown, the ball would have
            // moved and the play buttons appeared.
            s.h.frames(balltest::countdownFrames + 30);
            EXPECT_EQ(s.ballAt(), there);
            EXPECT_FALSE(s.shown("PauseButton"));
            EXPECT_FALSE(s.shown("UILevel"));
        }
    }
}

TEST(Contacts, TheSoundSettingIsReadAtTheMomentOfContact) {
    Shaft s(0);
    // The scene was loaded with sounds off. A setting remembered from the load would leave the
    // count below at 0.
    s.h.settings().setInt("sounds", 1);
    s.touchTopOf("Grey Floor");
    EXPECT_EQ(s.plays("FinishSound"), 1);
}

TEST(Contacts, ASecondObstacleContactChangesNothingButEveryDeathWallContactCounts) {
    Shaft s(1);
    s.touchTopOf("Block");
    // The panel is hidden by hand so that it can show whether a later contact opens it again. A
    // panel left open would prove nothing.
    s.h.object("GameOverPanel").setActive(false);
    s.place({0, 20, 0});
    // These frames, away from every box, end the contact, so that the next touch counts as a new
    // one.
    s.h.frames(2);
    s.touchTopOf("Block");
    EXPECT_EQ(s.plays("LoseSound"), 1);
    EXPECT_FALSE(s.shown("GameOverPanel"));

    // Unlike the obstacle, the death wall has no check for a run already lost: each new contact
    // plays the sound and opens the panel, here for the second time and below for the third.
    s.touchTopOf("Death");
    EXPECT_EQ(s.plays("LoseSound"), 2);
    s.h.object("GameOverPanel").setActive(false);
    s.place({0, 20, 0});
    s.h.frames(2);
    s.touchTopOf("Death");
    EXPECT_EQ(s.plays("LoseSound"), 3);
    EXPECT_TRUE(s.shown("GameOverPanel"));
}

// A run lands once: another floor later plays nothing and the ball stays where it landed.
TEST(Contacts, AnotherFloorAfterLandingChangesNothing) {
    Shaft s(1);
    s.touchTopOf("White Floor");
    const Vec3 landed = s.ballAt();
    s.touchTopOf("Black Floor");
    s.h.frames(30);
    EXPECT_EQ(s.plays("FinishSound"), 1);
    EXPECT_EQ(s.ballAt(), landed);
}

TEST(Contacts, AnObstacleThatReachesTheLandedBallStillLosesTheRun) {
    Shaft s(1);
    s.touchTopOf("Grey Floor");
    const Vec3 landed = s.ballAt();
    // The block is brought to the ball, because a landed ball no longer moves by itself.
    s.h.object("Block").transform().setPosition(landed + Vec3(0, 0.95f, 0));
    s.h.frames(2);
    // Losing does not take back the finished level, so both panels are open at once.
    EXPECT_TRUE(s.shown("LevelCompletePanel"));
    EXPECT_TRUE(s.shown("GameOverPanel"));
    EXPECT_EQ(s.plays("LoseSound"), 1);
    EXPECT_EQ(s.ballAt(), landed);
}

TEST(Walls, EachWallPushesTheBallBackOncePerContact) {
    struct Case {
        std::string wall;
        Vec3 touching;  // the ball a hair into the wall's inner face
        Vec3 nudge;
    };
    // The walls' inner faces are 5 from the middle. A ball at 4.505 with radius 0.5 reaches 5.005,
    // which is 0.005 into the wall. One push of 0.6 takes it to 3.905, clear of the wall, so no
    // second contact follows in the 30 frames.
    const Case cases[] = {
        {"Wall East", {4.505f, 20, 0}, {-0.6f, 0, 0}},
        {"Wall North", {0, 20, 4.505f}, {0, 0, -0.6f}},
        {"Wall West", {-4.505f, 20, 0}, {0.6f, 0, 0}},
        {"Wall South", {0, 20, -4.505f}, {0, 0, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        Shaft s;
        s.place(c.touching);  // during the countdown nothing else moves the ball
        s.h.frames(30);
        balltest::expectNear(s.ballAt(), c.touching + c.nudge, 0.02f);
        EXPECT_FALSE(s.shown("GameOverPanel"));
    }
}

TEST(Walls, ANudgeWhilePausedIsUndoneByTheSnapshot) {
    Shaft s;
    s.countdown();
    s.h.press("PauseButton");
    s.h.frames(1);
    const Vec3 snapshot = s.ballAt();
    // The wall's half thickness and the ball's radius add up to 1.0, so a distance of 0.99 makes
    // them overlap by 0.01.
    s.h.object("Wall East").transform().setPosition({snapshot.x + 0.99f, 15, 0});  // its face into the ball
    s.h.frames(3);
    EXPECT_EQ(s.ballAt(), snapshot);
    // The wall goes back before play resumes, or it would push the ball during the fall measured
    // below. That fall is 20 units a second for 3 frames: 20 * 3 / 60 = 1.
    s.h.object("Wall East").transform().setPosition({5.5f, 15, 0});
    s.h.press("ResumeButton");
    s.h.frames(3);
    balltest::expectNear(s.ballAt(), snapshot + Vec3(0, -1, 0));
}

TEST(MainMenu, LoadsTheMenuScene) {
    Shaft s;
    s.h.addSceneText("Menu", R"({"format": 1, "objects": [{"id": 1, "name": "Menu Title"}]})");
    s.touchTopOf("Block");
    s.h.press("MenuButton");
    s.h.frames(1);
    EXPECT_EQ(s.h.runtime().activeSceneName(), "Menu");
    EXPECT_FALSE(s.h.exists("Player"));
    EXPECT_TRUE(s.h.exists("Menu Title"));
}

TEST(WholeRun, CountsDownFallsIsSteeredLandsOnGreyAndHoldsStill) {
    Shaft s(1);
    s.h.frames(1);
    // One frame has gone from the starting time: 3.99 - 1/60 = 3.973333.
    EXPECT_EQ(s.text("Countdown"), "3.973333");
    s.h.frames(balltest::countdownFrames - 1);
    EXPECT_FALSE(s.shown("Countdown"));

    float y = s.ballAt().y;
    s.h.frames(30);
    EXPECT_NEAR(s.ballAt().y, y - 10.0f, 1e-3f);

    s.h.hold("d");  // towards +x, over the Grey floor
    s.h.frames(20);
    s.h.release("d");
    // Steering moves the ball 5 units a second, so 20 frames give about 1.67 units to the side.
    EXPECT_NEAR(s.ballAt().x, 20 * 5.0f / 60.0f, 1e-3f);

    // The ball is now near y = 13 and comes to rest at -0.5. At 20 units a second that takes about
    // 41 frames, so 120 is an ample limit that still ends the test if the ball misses the floor.
    ASSERT_TRUE(s.h.framesUntil([&] { return s.shown("LevelCompletePanel"); }, 120));
    EXPECT_EQ(s.plays("FinishSound"), 1);
    EXPECT_NEAR(s.ballAt().y, -1.0f + balltest::ballRadius, 0.05f);  // resting on the floor's top
    const Vec3 landed = s.ballAt();
    // The opposite key is held for a whole second to show that steering is dead after landing.
    s.h.hold("a");
    s.h.frames(60);
    EXPECT_EQ(s.ballAt(), landed);
    EXPECT_FALSE(s.shown("UILevel"));
    EXPECT_FALSE(s.shown("GameOverPanel"));
    EXPECT_EQ(s.plays("LoseSound"), 0);
}

}  // namespace
