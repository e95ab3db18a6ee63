// The UI without a window: where elements are laid out, and what pointers press.
#include <gtest/gtest.h>

#include "WindowGame.h"
#include "device/UiInput.h"
#include "device/UiLayout.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"
#include "support/Harness.h"

namespace {

using device::Canvas;
using device::CanvasRect;
using devicetest::scripted;

TEST(UiLayout, TheCanvasIs1080WideAndAsTallAsTheWindowsAspect) {
    EXPECT_FLOAT_EQ(Canvas::forWindow(540, 960).height, 1920);
    EXPECT_FLOAT_EQ(Canvas::forWindow(1080, 2520).height, 2520);  // 21:9
    EXPECT_FLOAT_EQ(Canvas::forWindow(0, 0).height, 1920);        // a window with no size yet
}

TEST(UiLayout, AnchorsArePointsOfTheParentAndTheRectOffsetsTheCentre) {
    using A = engine::UIRect::Anchor;
    const CanvasRect parent{100, 200, 400, 600};  // centre (300, 500), top 800, right 500
    struct Case {
        A anchor;
        float centreX, centreY;
    } cases[] = {{A::Center, 300, 500},  {A::Top, 300, 800},     {A::Bottom, 300, 200},
                 {A::Left, 100, 500},    {A::Right, 500, 500},   {A::TopLeft, 100, 800},
                 {A::TopRight, 500, 800}, {A::BottomLeft, 100, 200}, {A::BottomRight, 500, 200}};
    for (const Case& c : cases) {
        engine::UIRect r;
        r.anchor = c.anchor;
        r.x = 10;
        r.y = -20;
        r.w = 60;
        r.h = 40;
        const CanvasRect placed = device::place(r, parent);
        EXPECT_FLOAT_EQ(placed.centreX(), c.centreX + 10) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(placed.centreY(), c.centreY - 20) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(placed.width, 60);
        EXPECT_FLOAT_EQ(placed.height, 40);
    }
}

class Pointers : public ::testing::Test {
protected:
    void SetUp() override {
        scripted::reset();
        h.addClass(scripted::classInfo());
        h.addSceneFile("Fixture", "device/pointers.json");
        ASSERT_TRUE(h.load("Fixture"));
        layout();
    }
    // The layout as the window would draw it now (a 540 x 960 window: canvas 1080 x 1920).
    void layout() { input.setLayout(device::layoutUi(h.runtime(), Canvas::forWindow(540, 960))); }
    void click(float x, float y) {
        input.pointerDown(device::UiInput::mouse, x, y);
        input.pointerUp(device::UiInput::mouse, x, y);
        h.frames(1);
    }

    support::Harness h;
    device::UiInput input{h.runtime()};
};

TEST_F(Pointers, LayoutListsParentsBeforeChildrenAndLeavesHiddenOnesOut) {
    std::vector<std::string> names;
    for (const auto& e : input.layout()) names.push_back(e.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Button", "Label", "Icon", "Blocker", "Toggle", "Stick"}));
}

TEST_F(Pointers, AReleaseInsideAButtonPressesItAtTheNextFrame) {
    input.pointerDown(device::UiInput::mouse, 540, 960);
    EXPECT_TRUE(input.showsPressed(h.object("Button")));
    input.pointerUp(device::UiInput::mouse, 560, 950);
    EXPECT_EQ(scripted::presses, 0);
    h.frames(1);
    EXPECT_EQ(scripted::presses, 1);
}

TEST_F(Pointers, DraggingOffAButtonBeforeReleasingPressesNothing) {
    input.pointerDown(device::UiInput::mouse, 540, 960);
    input.pointerMove(device::UiInput::mouse, 540, 1500);
    EXPECT_FALSE(input.showsPressed(h.object("Button")));
    input.pointerUp(device::UiInput::mouse, 540, 1500);
    h.frames(1);
    EXPECT_EQ(scripted::presses, 0);
}

TEST_F(Pointers, TheTopmostElementTakesThePointer) {
    click(700, 960);  // the button's picture child hands the click to the button
    EXPECT_EQ(scripted::presses, 1);
    click(380, 960);  // the text child does not catch pointers: the button under it does
    EXPECT_EQ(scripted::presses, 2);
    click(540, 875);  // the blocker picture drawn over the button stops it
    EXPECT_EQ(scripted::presses, 2);
}

TEST_F(Pointers, HiddenButtonsAreNeitherInTheLayoutNorPressable) {
    h.object("Button").setActive(false);
    input.pointerDown(device::UiInput::mouse, 540, 960);  // the old layout still shows it
    input.pointerUp(device::UiInput::mouse, 540, 960);
    h.frames(1);
    layout();
    click(540, 960);
    EXPECT_EQ(scripted::presses, 0);
}

TEST_F(Pointers, AToggleFlipsAndCallsItsBindings) {
    click(540, 1400);
    EXPECT_FALSE(h.component<engine::Toggle>("Toggle").isOn);
    EXPECT_EQ(scripted::presses, 1);
}

TEST_F(Pointers, TheJoystickFollowsTheDragWithinItsRadiusAndRecentresOnRelease) {
    auto& stick = h.component<engine::Joystick>("Stick");  // centre (540, 300), radius 150
    const device::UiInput::PointerId finger = 7;
    input.pointerDown(finger, 540 + 75, 300);
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick.vertical(), 0.0f);
    input.pointerMove(finger, 540, 300 - 600);  // far outside: clamped to the rim
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(stick.vertical(), -1.0f);
    input.pointerMove(finger, 540 + 10, 300 + 5);  // inside the dead zone
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(stick.vertical(), 0.0f);
    // A second finger presses a button while the first one steers.
    input.pointerMove(finger, 540 - 150, 300 + 150);
    click(540, 960);
    EXPECT_EQ(scripted::presses, 1);
    EXPECT_NEAR(stick.horizontal(), -0.7071f, 1e-3);
    EXPECT_NEAR(stick.vertical(), 0.7071f, 1e-3);
    input.pointerUp(finger, 540 - 150, 300 + 150);
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(stick.vertical(), 0.0f);
}

TEST_F(Pointers, LosingFocusLetsGoOfEverythingWithoutPressing) {
    auto& stick = h.component<engine::Joystick>("Stick");
    input.pointerDown(1, 640, 300);
    input.pointerDown(2, 540, 960);
    input.cancelAll();
    input.pointerUp(2, 540, 960);
    h.frames(1);
    EXPECT_EQ(scripted::presses, 0);
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.0f);
}

}  // namespace
