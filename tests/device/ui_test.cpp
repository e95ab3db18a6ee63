// The UI without a window: where elements are laid out, and what pointers press.
#include <gtest/gtest.h>

#include "WindowGame.h"
#include "device/layout/PlayArea.h"
#include "device/layout/UiInput.h"
#include "device/layout/UiLayout.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"
#include "support/Harness.h"

namespace {

using device::Canvas;
using device::CanvasRect;
using devicetest::scripted;

TEST(PlayArea, PhoneShapesFillTheWindowAndOthersKeepACentredPortraitArea) {
    struct Case {
        int w, h;
        int left, bottom, width, height;
        float canvasHeight;
    } cases[] = {
        {540, 960, 0, 0, 540, 960, 1920},         // 9:16
        {1080, 2340, 0, 0, 1080, 2340, 2340},     // 9:19.5
        {1080, 2520, 0, 0, 1080, 2520, 2520},     // 9:21
        {768, 1024, 0, 0, 768, 1024, 1440},       // 3:4, the widest filled
        {1920, 1080, 656, 0, 608, 1080, 1920},    // a landscape desktop: a 9:16 column
        {1000, 1000, 218, 0, 563, 1000, 1920},    // square
        {400, 1200, 0, 133, 400, 933, 2520},      // narrower than 9:21: a 9:21 band
        {0, 0, 0, 0, 0, 0, 1920},                 // a window with no size yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto area = device::PlayArea::forWindow(c.w, c.h);
        EXPECT_EQ(area.left, c.left);
        EXPECT_EQ(area.bottom, c.bottom);
        EXPECT_EQ(area.width, c.width);
        EXPECT_EQ(area.height, c.height);
        EXPECT_NEAR(area.canvas.height, c.canvasHeight, 0.01f);
        EXPECT_FLOAT_EQ(Canvas::forWindow(c.w, c.h).height, area.canvas.height);
    }
}

TEST(PlayArea, WindowPointsMapIntoTheCanvasAndTheBarsHitNothing) {
    const auto area = device::PlayArea::forWindow(1920, 1080);  // the column spans x 656..1264
    const auto centre = area.hit(0.5f, 0.5f);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 540, 1);
    EXPECT_NEAR(centre->y, 960, 1);
    const auto topLeft = area.hit(657.0f / 1920, 0.0f);  // y down in the window, up in the canvas
    ASSERT_TRUE(topLeft);
    EXPECT_NEAR(topLeft->x, 0, 3);
    EXPECT_NEAR(topLeft->y, 1920, 1);
    EXPECT_FALSE(area.hit(0.1f, 0.5f));
    EXPECT_FALSE(area.hit(0.9f, 0.5f));
    EXPECT_LT(area.toCanvas(0.1f, 0.5f).x, 0);  // a drag may go on over a bar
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

TEST_F(Pointers, ASecondFingerMakesAGestureOfATapUnlessOneFingerSteers) {
    // A pinch over a button: both fingers land and lift on it.
    input.pointerDown(1, 540, 960);
    input.pointerDown(2, 560, 960);
    input.pointerUp(1, 540, 960);
    input.pointerUp(2, 560, 960);
    h.frames(1);
    EXPECT_EQ(scripted::presses, 0);
    // The next single tap presses again.
    input.pointerDown(3, 540, 960);
    input.pointerUp(3, 540, 960);
    h.frames(1);
    EXPECT_EQ(scripted::presses, 1);
    // Steering with one finger, tapping with the other.
    input.pointerDown(1, 640, 300);
    input.pointerDown(2, 540, 960);
    input.pointerUp(2, 540, 960);
    h.frames(1);
    EXPECT_EQ(scripted::presses, 2);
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
