// The start countdown, the pause, an instance on an object that is not the ball, and the
// keyboard-only mover.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BallScene.h"
#include "engine/core/Transform.h"

namespace {

using balltest::Shaft;
using engine::Vec3;

// The countdown as float arithmetic gives it, shown with seven significant digits.
std::string countdownAfter(int frames) {
    // The frame time is subtracted one frame at a time, not as 3.99 minus frames times the step,
    // because the float rounding of each subtraction adds up and the result is compared as exact
    // text.
    float t = 3.99f;
    for (int i = 0; i < frames; ++i) t -= balltest::frame;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(t));
    return buffer;
}

TEST(Countdown, ShowsSevenDigitsAndEndsOnItsHundredEightiethFrameWhichAlreadyPlays) {
    Shaft s;
    ASSERT_TRUE(s.loaded);
    s.h.frames(1);
    EXPECT_EQ(s.text("Countdown"), "3.973333");

    // With the frame already run this stops one short of the end: the ball is still exactly at 30
    // and the play buttons are hidden.
    s.h.frames(balltest::countdownFrames - 2);
    EXPECT_TRUE(s.shown("Countdown"));
    EXPECT_EQ(s.ballAt().y, 30.0f);
    EXPECT_FALSE(s.shown("PauseButton"));
    EXPECT_FALSE(s.shown("UILevel"));

    // The frame that ends the countdown also moves the ball, so one sixtieth of a second at 20
    // units a second takes 0.333 off the height.
    s.h.frames(1);
    EXPECT_FALSE(s.shown("Countdown"));
    EXPECT_EQ(s.text("Countdown"), countdownAfter(balltest::countdownFrames));
    // The countdown's frames take three seconds off 3.99, which leaves about 0.99 and not 0.
    EXPECT_NEAR(std::stof(s.text("Countdown")), 0.99f, 1e-4f);
    EXPECT_NEAR(s.ballAt().y, 30.0f - 20.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(s.shown("PauseButton"));
    EXPECT_TRUE(s.shown("UILevel"));

    s.h.frames(10);
    EXPECT_EQ(s.text("Countdown"), countdownAfter(balltest::countdownFrames));  // keeps the last value
}

TEST(Pause, DuringTheCountdownTheCountdownRunsOnAndTheBallWaitsForResume) {
    Shaft s;
    s.h.frames(60);
    // The pause button is not shown during the countdown, so the pause is called on the Player by
    // name.
    ASSERT_TRUE(s.action("Player", "PausedOn"));
    EXPECT_TRUE(s.shown("PausedPanel"));
    // Together with the 60 frames before the pause this makes up the whole countdown, so it has to
    // end while the pause is on.
    s.h.frames(balltest::countdownFrames - 60);
    EXPECT_FALSE(s.shown("Countdown"));
    s.h.hold("d");
    s.h.frames(30);
    EXPECT_EQ(s.ballAt(), Vec3(0, 30, 0));
    EXPECT_FALSE(s.shown("PauseButton"));  // no frame of play yet
    s.h.release("d");

    s.h.press("ResumeButton");
    // The first frame after the resume falls by a single frame's 20/60, so the paused time is not
    // made up.
    s.h.frames(1);
    EXPECT_FALSE(s.shown("PausedPanel"));
    EXPECT_NEAR(s.ballAt().y, 30.0f - 20.0f / 60.0f, 1e-4f);
}

TEST(Pause, InPlayHoldsTheBallAtItsSnapshotAndResumeGoesOnFromThere) {
    Shaft s;
    s.countdown();
    s.h.frames(30);
    s.h.press("PauseButton");
    s.h.frames(1);  // the press acts before the frame moves anything
    const Vec3 snapshot = s.ballAt();
    EXPECT_TRUE(s.shown("PausedPanel"));

    s.h.hold("w");
    s.h.joystick(1, 1);
    s.h.frames(30);
    EXPECT_EQ(s.ballAt(), snapshot);
    // Both inputs are cleared before the resume, so the 30 frames that follow give a straight fall
    // of 20 * 0.5 = 10 units.
    s.h.release("w");
    s.h.joystick(0, 0);

    s.h.press("ResumeButton");
    s.h.frames(30);
    balltest::expectNear(s.ballAt(), snapshot + Vec3(0, -10, 0));
}

// The stray's tag is "player": tag tests are exact, so it is not the ball.
TEST(NotTheBall, NeverCountsDownOrMovesButItsPauseAndFinishFreezesHoldItsObject) {
    Shaft s(0, "ball/stray.json");
    ASSERT_TRUE(s.loaded);
    engine::GameObject& stray = s.h.object("Stray");
    s.h.hold("d");
    // Far more frames than a countdown needs, so a text still at 3.99 means it never started, not
    // that it is slow.
    s.h.frames(300);
    s.h.release("d");
    EXPECT_EQ(s.text("Countdown"), "3.99");
    EXPECT_TRUE(s.shown("Countdown"));
    EXPECT_EQ(stray.transform().position(), Vec3(0, 10, 0));
    EXPECT_EQ(s.h.object("Main Camera").transform().position(), Vec3(0, 20, 0));
    EXPECT_FALSE(s.shown("PauseButton"));

    ASSERT_TRUE(s.action("Stray", "PausedOn"));
    // The pause keeps the position it began with: moving the object to x = 2 is undone within the
    // next frame.
    stray.transform().setPosition({2, 10, 0});
    s.h.frames(1);
    EXPECT_EQ(stray.transform().position(), Vec3(0, 10, 0));
    // The pause has to end before the next move, or its hold would pull the object back to y = 10
    // and it would never reach the floor.
    ASSERT_TRUE(s.action("Stray", "PausedOff"));

    stray.transform().setPosition({1, -0.505f, 1});  // into the Grey floor's top
    s.h.frames(2);
    EXPECT_TRUE(s.shown("LevelCompletePanel"));
    EXPECT_FALSE(s.shown("UILevel"));
    // Read after the finish has frozen the object. The later move to y = 5 must come back to
    // exactly this position.
    const Vec3 landed = stray.transform().position();
    stray.transform().setPosition({1, 5, 1});
    s.h.frames(1);
    EXPECT_EQ(stray.transform().position(), landed);
}

TEST(TestControlMover, MovesAtFourUnitsASecondWithTheKeyboardSpinsInAnyState) {
    struct Case {
        std::vector<std::string> keys;
        Vec3 moved;      // after 30 frames
        Vec3 spinEach;   // Euler degrees a frame, the keys' spins in order
        Vec3 spinAlso;
    };
    // Thirty frames are half a second, so 4 units a second give 2 units on each axis. Opposite
    // keys cancel both in movement and in spin, and two keys on different axes each keep their
    // full speed.
    const Case cases[] = {
        {{"w"}, {0, 0, 2}, {0, 0, 2}, {}},
        {{"a"}, {-2, 0, 0}, {0, 2, 0}, {}},
        {{"s"}, {0, 0, -2}, {0, 0, -2}, {}},
        {{"d"}, {2, 0, 0}, {0, -2, 0}, {}},
        {{"w", "s"}, {0, 0, 0}, {0, 0, 2}, {0, 0, -2}},
        {{"w", "d"}, {2, 0, 2}, {0, 0, 2}, {0, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.front() + (c.keys.size() > 1 ? "+" + c.keys.back() : ""));
        Shaft s(0, "ball/stray.json");
        engine::GameObject& tester = s.h.object("Tester");
        const Vec3 start = tester.transform().position();
        for (const auto& k : c.keys) s.h.hold(k);
        s.h.frames(30);
        balltest::expectNear(tester.transform().position(), start + c.moved);
        engine::Quat expected;
        // Each factor goes on the right, so it turns about the object's already turned axes and
        // the order matters for "w" with "d". For a single key spinAlso is zero and adds no turn.
        for (int i = 0; i < 30; ++i) expected = expected * engine::Quat::euler(c.spinEach) * engine::Quat::euler(c.spinAlso);
        balltest::expectSameRotation(tester.transform().rotation(), expected);
    }
}

}  // namespace
