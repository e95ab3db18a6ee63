// A game controller on the UI without a window: the D-pad's focus, A, Start and the stick,
// all through the screens' hit testing, at the screen shapes a phone and a window make.
#include <gtest/gtest.h>

#include <optional>

#include "device/DemoAds.h"
#include "device/Gamepad.h"
#include "device/layout/UiLayout.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/Joystick.h"
#include "support/Harness.h"

namespace {

using device::PadButton;

// Records the name of each button pressed, in order.
class pressLog : public engine::Component {
public:
    static const engine::ClassInfo& classInfo() {
        static const auto info = engine::ClassBuilder<pressLog>("pressLog").action("Pressed", &pressLog::Pressed).build();
        return info;
    }
    void Pressed() { pressed.push_back(gameObject().name()); }
    static std::vector<std::string> pressed;
};
std::vector<std::string> pressLog::pressed;

class Pad : public ::testing::Test {
protected:
    void SetUp() override {
        pressLog::pressed.clear();
        h.addClass(pressLog::classInfo());
        h.addSceneFile("Fixture", "device/pad.json");
        ASSERT_TRUE(h.load("Fixture"));
        layout(540, 960);
    }
    // The layout as a window of this size draws it.
    void layout(int width, int height) {
        const auto canvas = device::Canvas::forWindow(width, height);
        input.setLayout(device::layoutUi(h.runtime(), canvas));
        pad.drawn(canvas);
    }
    void push(PadButton b) {
        pad.button(b, true);
        pad.button(b, false);
    }
    std::string focused() const { return pad.focus() ? pad.focus()->name() : "none"; }
    const engine::Joystick& stick() { return h.component<engine::Joystick>("Stick"); }

    support::Harness h;
    device::DemoAds ads;
    device::Roles roles{.pauseButton = "PauseButton", .resumeButton = "ResumeButton", .jumpButton = "Jump"};
    device::UiInput input{h.runtime()};
    device::Gamepad pad{h.runtime(), ads, roles, input};
};

TEST_F(Pad, TheDpadWalksToTheNearestButtonATapWouldReachInEachDirection) {
    struct Step {
        PadButton press;
        const char* focus;
    } walk[] = {
        {PadButton::Down, "Shop"},       // the first press shows the focus nearest the centre
        {PadButton::Left, "Left"},       {PadButton::Right, "Shop"},
        {PadButton::Right, "Right"},     {PadButton::Right, "Right"},  // nothing further: it stays
        {PadButton::Left, "Shop"},
        {PadButton::Down, "Back"},       // the button under a picture is passed over
        {PadButton::Down, "Back"},       // the joystick is no button
        {PadButton::Up, "Shop"},         {PadButton::Up, "Play"},
        {PadButton::Up, "Settings"},     // a hidden button is passed over
        {PadButton::Up, "Settings"},     {PadButton::Down, "Left"},  // the nearest in line beats the nearer sideways
    };
    for (const auto [width, height] : {std::pair{540, 960}, {768, 1024}, {1080, 2520}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        layout(width, height);
        pad.hideFocus();
        EXPECT_EQ(focused(), "none");
        for (const Step& step : walk) {
            push(step.press);
            layout(width, height);
            EXPECT_EQ(focused(), step.focus) << "after pressing " << static_cast<int>(step.press);
        }
    }
    EXPECT_TRUE(pressLog::pressed.empty());  // moving the focus presses nothing
}

TEST_F(Pad, APressesTheFocusedButtonOrTheJumpButtonWhereATapWould) {
    push(PadButton::A);  // no focus yet: A shows it
    EXPECT_EQ(focused(), "Shop");
    push(PadButton::Right);
    push(PadButton::A);
    h.frames(1);
    EXPECT_EQ(pressLog::pressed, (std::vector<std::string>{"Right"}));  // a toggle presses as a tap would
    h.object("Jump").setActive(true);
    layout(540, 960);
    push(PadButton::A);
    h.frames(1);
    EXPECT_EQ(pressLog::pressed.back(), "Jump");
    EXPECT_EQ(focused(), "Right");
}

TEST_F(Pad, StartPausesOrResumesAndPressesNothingWhereNeitherShows) {
    push(PadButton::Start);
    h.object("ResumeButton").setActive(true);
    layout(540, 960);
    push(PadButton::Start);
    h.object("PauseButton").setActive(true);
    layout(540, 960);
    push(PadButton::Start);
    h.frames(1);
    EXPECT_EQ(pressLog::pressed, (std::vector<std::string>{"ResumeButton", "PauseButton"}));
}

TEST_F(Pad, TheFocusFollowsTheScreenAndHidesForAFinger) {
    push(PadButton::Up);
    push(PadButton::Up);
    EXPECT_EQ(focused(), "Play");
    h.object("Play").setActive(false);  // a panel goes: the focus moves to the nearest button left
    layout(540, 960);
    EXPECT_EQ(focused(), "Shop");
    pad.hideFocus();
    layout(540, 960);
    EXPECT_EQ(focused(), "none");
}

TEST_F(Pad, TheStickSteersTheJoystickWhereAFingerWouldTakeIt) {
    struct Case {
        float x, y;  // the pad's stick, y down
        float h, v;  // the joystick, v up
    } cases[] = {{1, 0, 1, 0}, {0, -1, 0, 1}, {-0.5f, 0.5f, -0.5f, -0.5f}, {0.15f, 0.1f, 0, 0}, {1, 1, 1, -1}};
    for (const Case& c : cases) {
        pad.stick(c.x, c.y);
        EXPECT_NEAR(stick().horizontal(), c.h, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(stick().vertical(), c.v, 1e-3) << c.x << "," << c.y;
    }
    pad.stick(1, 0);
    pad.disconnected();  // pulled out mid-run: the ball is no longer steered
    EXPECT_EQ(stick().horizontal(), 0);
    pad.stick(1, 0);
    pad.release();  // an ad: let go; the next frame takes the joystick again while it is held
    EXPECT_EQ(stick().horizontal(), 0);
    layout(540, 960);
    EXPECT_EQ(stick().horizontal(), 1);
    pad.release();
    h.object("StickCover").setActive(true);
    layout(540, 960);
    EXPECT_EQ(stick().horizontal(), 0);  // a picture over the joystick takes the finger
    h.object("Stick").setActive(false);
    layout(540, 960);
    EXPECT_EQ(stick().horizontal(), 0);  // a hidden joystick is not steered
}

}  // namespace

TEST_F(Pad, OverAnAdOnlyATakesEffectAndOnlyAsItsSkipOnceItCanSkip) {
    std::optional<engine::ShowResult> result;
    ads.initialise("1234567", true);
    ads.advance(10);
    ads.show("rewardedVideo", [&](engine::ShowResult r) { result = r; });
    ASSERT_TRUE(ads.showing());
    push(PadButton::Start);
    push(PadButton::Down);
    push(PadButton::A);  // too early: the ad cannot be skipped yet
    EXPECT_TRUE(ads.showing());
    ads.advance(device::DemoAds::skippableAfter);
    push(PadButton::A);
    ads.deliver();
    EXPECT_EQ(result, engine::ShowResult::Skipped);
    h.frames(1);
    EXPECT_TRUE(pressLog::pressed.empty());
    EXPECT_EQ(focused(), "none");
}
