// Descent, steering by joystick and keys, spins, the jump and the camera views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BallScene.h"
#include "engine/core/Transform.h"

namespace {

using balltest::Shaft;
using engine::Quat;
using engine::Vec3;

// One steering input for the table tests: the joystick's two axes and the keys held with it. The
// defaults mean no input at all, as in the plain fall.
struct Input {
    float h = 0, v = 0;
    std::vector<std::string> keys;
};

// Nothing is released afterwards, so the input lasts for the frames that follow. The table tests
// build a new Shaft for each case, which keeps one case's keys out of the next.
void apply(Shaft& s, const Input& in) {
    s.h.joystick(in.h, in.v);
    for (const auto& k : in.keys) s.h.hold(k);
}

// Names the failing case in the trace. std::to_string writes six decimals, so a half-pushed stick
// reads "joystick 0.500000,0.500000 keys".
std::string describe(const Input& in) {
    std::string d = "joystick " + std::to_string(in.h) + "," + std::to_string(in.v) + " keys";
    for (const auto& k : in.keys) d += " " + k;
    return d;
}

TEST(Steering, FallsAtTwentyAndMovesAtTheJoystickOrKeyboardSpeed) {
    struct Case {
        Input in;
        float vx, vz;  // expected horizontal units per second
    };
    // The joystick moves the ball at 7 units a second in proportion to its push, so 0.5 gives 3.5,
    // while a key gives a flat 5. Diagonals are not shortened: "d" with "w" gives 5 on both axes.
    const Case cases[] = {
        {{}, 0, 0},
        {{1, 0, {}}, 7, 0},
        {{0, -1, {}}, 0, -7},
        {{0.5f, 0.5f, {}}, 3.5f, 3.5f},
        {{0, 0, {"w"}}, 0, 5},
        {{0, 0, {"a"}}, -5, 0},
        {{0, 0, {"s"}}, 0, -5},
        {{0, 0, {"d"}}, 5, 0},
        {{0, 0, {"w", "s"}}, 0, 0},
        {{0, 0, {"d", "w"}}, 5, 5},
        {{1, 1, {"w"}}, 0, 5},  // a held key stops the joystick's movement at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.in));
        Shaft s;
        s.countdown();
        const Vec3 start = s.ballAt();
        apply(s, c.in);
        s.h.frames(30);
        // Thirty frames are half a second, hence the halved speeds and a fall of 20 * 0.5 = 10,
        // which is the same for every input.
        balltest::expectNear(s.ballAt() - start, Vec3(c.vx / 2, -10, c.vz / 2));
    }
}

TEST(Steering, OneKeyPressTurnsTheJoysticksMovementOffForTheRestOfTheRun) {
    Shaft s;
    s.countdown();
    s.h.joystick(-1, 0);
    Vec3 before = s.ballAt();
    s.h.frames(15);
    // A quarter of a second at 7 units a second to the left: -7 * 0.25 = -1.75.
    EXPECT_NEAR(s.ballAt().x - before.x, -1.75f, 1e-3f);

    // One frame of a key is enough. The joystick stays pushed to -1 for the rest of the test, so
    // the x that stands still below is not due to a released stick.
    s.h.hold("s");
    s.h.frames(1);
    s.h.release("s");
    before = s.ballAt();
    s.h.frames(15);
    EXPECT_NEAR(s.ballAt().x - before.x, 0, 1e-5f);
    s.h.hold("d");
    s.h.frames(15);
    // The starting point is still the one taken after the key press, as x has not changed since: 5
    // * 0.25 = 1.25, with nothing taken off by the joystick.
    EXPECT_NEAR(s.ballAt().x - before.x, 1.25f, 1e-3f);
}

TEST(Spins, FixedAnglesEachFrameAboutTheBallsOwnAxes) {
    struct Case {
        Input in;
        std::vector<Vec3> perFrame;  // Euler degrees, in the order they are applied
    };
    // The spin does not scale with the push: 0.3 on the joystick turns the ball by the same 2
    // degrees a frame as a full push.
    const Case cases[] = {
        {{0, 0, {"w"}}, {{0, 0, 2}}},
        {{0, 0, {"a"}}, {{0, 2, 0}}},
        {{0, 0, {"s"}}, {{0, 0, -2}}},
        {{0, 0, {"d"}}, {{0, -2, 0}}},
        {{0, 0, {"w", "s"}}, {}},
        {{1, 0, {}}, {{0, 2, 0}}},  // the joystick towards +x turns the other way from "d"
        {{-1, 0, {}}, {{0, -2, 0}}},
        {{0, 0.3f, {}}, {{0, 0, 2}}},
        {{0, -1, {}}, {{0, 0, -2}}},
        {{1, 1, {}}, {{0, 2, 0}, {0, 0, 2}}},
        {{1, 0, {"d"}}, {{0, -2, 0}, {0, 2, 0}}},  // keys first; the joystick still spins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.in));
        Shaft s;
        s.countdown();
        apply(s, c.in);
        s.h.frames(30);
        Quat expected = Quat::euler({0, 0, 0});
        for (int i = 0; i < 30; ++i)
            for (Vec3 e : c.perFrame) expected = expected * Quat::euler(e);
        balltest::expectSameRotation(s.ball().transform().rotation(), expected);
    }
}

TEST(Spins, DoNotDependOnTheFrameTime) {
    Shaft s;
    s.countdown();
    s.h.hold("d");
    // Twenty frames of 2 degrees make 40, though each frame lasts twice as long as usual. A spin
    // scaled by time would give 80.
    s.h.frames(20, 1.0f / 30.0f);
    balltest::expectSameRotation(s.ball().transform().rotation(), Quat::euler({0, -40, 0}));
}

TEST(Jump, RisesSixUnitsInAboutOneSecondThenFallsAgainAndOnlyOnce) {
    Shaft s;
    s.countdown();
    const float y0 = s.ballAt().y;
    s.h.press("Jump");
    s.h.frames(1);
    EXPECT_FALSE(s.shown("Jump"));
    // The rise is 6 units a second, so one frame adds 0.1, and the usual fall of the frame is not
    // taken off it.
    EXPECT_NEAR(s.ballAt().y, y0 + 0.1f, 1e-4f);
    // The camera is placed before the rise of the frame.
    EXPECT_NEAR(s.h.object("Main Camera").transform().position().y, y0 + 5.5f, 1e-4f);

    // Sixty frames of rise in all, 60 * 0.1 = 6 units. The 30 frames after them already fall at
    // the full 20 units a second.
    s.h.frames(59);
    EXPECT_NEAR(s.ballAt().y, y0 + 6.0f, 1e-3f);
    s.h.frames(30);
    EXPECT_NEAR(s.ballAt().y, y0 + 6.0f - 10.0f, 1e-3f);
    EXPECT_FALSE(s.shown("Jump"));

    // The button stays hidden after the jump, so a second one is asked for by name. The ball must
    // go on falling, 10 units in each half second and 20 in all.
    ASSERT_TRUE(s.action("Player", "Pular"));
    s.h.frames(30);
    EXPECT_NEAR(s.ballAt().y, y0 + 6.0f - 20.0f, 1e-3f);
}

TEST(Jump, MadeDuringTheCountdownWaitsForPlayAndThenRisesOnTheRestOfTheTimer) {
    Shaft s;
    s.h.frames(10);
    s.h.press("Jump");
    s.h.frames(balltest::countdownFrames - 10);
    EXPECT_FALSE(s.shown("Jump"));
    EXPECT_NEAR(s.ballAt().y, 30.1f, 1e-4f);  // the countdown's last frame is the first of the rise
    // The wait costs the jump none of its height: with the frame that ended the countdown this
    // makes 60 frames of rise, from 30 to 36, and the next frame falls again.
    s.h.frames(59);
    EXPECT_NEAR(s.ballAt().y, 36.0f, 1e-3f);
    s.h.frames(1);
    EXPECT_NEAR(s.ballAt().y, 36.0f - 20.0f / 60.0f, 1e-3f);
}

// Matches the view's height on a falling frame. On a rising frame the camera is placed before the
// ball moves, so this would come out 0.1 too small.
float cameraHeight(Shaft& s) {
    return s.h.object("Main Camera").transform().position().y - s.ballAt().y;
}

TEST(CameraView, TogglesBetweenHeightsLabelsAndTheStoredSetting) {
    game::player::cameray = 0.5f;  // whatever it was, a first launch wakes in third person
    Shaft s;
    EXPECT_EQ(s.text("ViewLabel"), "3\u00ba Person");
    s.countdown();
    EXPECT_NEAR(cameraHeight(s), 5.5f, 1e-4f);
    EXPECT_EQ(s.h.object("Main Camera").transform().position().x, s.ballAt().x);

    s.h.press("ViewButton");
    s.h.frames(1);
    EXPECT_EQ(s.text("ViewLabel"), "1\xC2\xBA Person");
    EXPECT_EQ(s.h.settings().getInt("person"), 1);
    EXPECT_NEAR(cameraHeight(s), 0.5f, 1e-4f);

    s.h.press("ViewButton");
    s.h.frames(1);
    EXPECT_EQ(s.text("ViewLabel"), "3\u00ba Person");
    EXPECT_EQ(s.h.settings().getInt("person"), 0);
    EXPECT_NEAR(cameraHeight(s), 5.5f, 1e-4f);
}

// Only 0 and 1 name a view: any other stored value leaves the label, the height and the
// setting as they are, on wake and at the toggle alike.
TEST(CameraView, AStoredValueOtherThanZeroOrOneChangesNothing) {
    game::player::cameray = 0.5f;
    support::Harness h;
    // The setting has to be stored before the scene loads, because the view is read on wake. That
    // is why this test builds its own harness.
    h.settings().setInt("person", 2);
    h.addSceneFile("Shaft", "ball/level.json");
    ASSERT_TRUE(h.load("Shaft"));
    h.frames(balltest::countdownFrames);
    h.press("ViewButton");
    h.frames(1);
    EXPECT_EQ(h.component<engine::UIText>("ViewLabel").text(), "");
    EXPECT_EQ(h.settings().getInt("person"), 2);
    EXPECT_EQ(game::player::cameray, 0.5f);
    const float height =
        h.object("Main Camera").transform().position().y - h.object("Player").transform().position().y;
    // This height comes from the value put in cameray at the top of the test, which neither the
    // wake nor the button has replaced.
    EXPECT_NEAR(height, 0.5f, 1e-4f);
}

TEST(CameraView, TheStoredViewCarriesOverToTheNextLaunch) {
    // These outlive the block below, so the second harness can open the same directories once the
    // first one is gone.
    std::string data, config;
    {
        Shaft first;
        first.h.press("ViewButton");
        first.h.frames(1);
        data = first.h.dataDir();
        config = first.h.configDir();
    }
    game::player::cameray = 5.5f;  // a new process starts from the class set-up value
    support::Harness relaunch(data, config);
    relaunch.addSceneFile("Shaft", "ball/level.json");
    ASSERT_TRUE(relaunch.load("Shaft"));
    EXPECT_EQ(relaunch.component<engine::UIText>("ViewLabel").text(), "1\u00ba Person");
    relaunch.frames(balltest::countdownFrames);
    const float height = relaunch.object("Main Camera").transform().position().y -
                         relaunch.object("Player").transform().position().y;
    // With cameray back at 5.5 before the relaunch, a height of 0.5 can only come from the stored
    // setting.
    EXPECT_NEAR(height, 0.5f, 1e-4f);
}

}  // namespace
