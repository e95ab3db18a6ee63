// A game controller in the window, through SDL's own game controller events from a virtual
// controller: it walks the menu to the shop and back, steers Level 1 along the autopilot's
// route to its finish, pauses and resumes with Start, and comes and goes mid-run.
#include <gtest/gtest.h>

#include <memory>

#include <SDL2/SDL.h>

#include "WindowGame.h"
#include "autopilot/Autopilot.h"
#include "engine/ui/Joystick.h"

namespace {

using devicetest::scripted;
using devicetest::WindowGame;

device::WindowOptions frames(int count) {
    device::WindowOptions o;
    o.frames = count;
    o.fixedDt = 1.0f / 60.0f;
    return o;
}

// The offscreen window never has the keyboard's focus, without which SDL drops a
// controller's events; the player's window has it.
void padsReachAnUnfocusedWindow() { setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1); }

// A game controller that exists only in SDL: its buttons and axes are SDL's own, in order.
class VirtualPad {
public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }
    bool plugged() const { return joystick_ != nullptr; }
    void unplug() {
        if (joystick_) SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void stick(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

bool shown(const engine::Runtime& r, const char* name) {
    const engine::GameObject* o = r.findAny(name);
    return o && o->activeInHierarchy();
}

// Presses the button in frame n and lets it go in the next one (SDL sees a state, not an
// edge, so the two must be frames apart).
void pressAt(VirtualPad& pad, std::uint64_t frame, SDL_GameControllerButton b) {
    scripted::script[frame] = [&pad, b](engine::Runtime&) { pad.button(b, true); };
    scripted::script[frame + 1] = [&pad, b](engine::Runtime&) { pad.button(b, false); };
}

TEST(WindowGamepad, TheDpadAndAWalkTheMenuToTheShopAndBack) {
    padsReachAnUnfocusedWindow();
    WindowGame game;
    ASSERT_TRUE(game.startScripted("Menu", "menu.json", frames(400))) << game.error;
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    using B = SDL_GameControllerButton;
    constexpr B up = SDL_CONTROLLER_BUTTON_DPAD_UP, down = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                right = SDL_CONTROLLER_BUTTON_DPAD_RIGHT, a = SDL_CONTROLLER_BUTTON_A;
    // The first-run picker: the focus shows on the first ball, moves to the second, A picks
    // it. The menu: up to PLAY, down past LEVELS to SHOP, A. The shop: up past the group
    // buttons to the close button at the top, A.
    const B walk[] = {down, right, a, up, up, down, down, a, up, up, a};
    std::uint64_t at = 10;
    std::vector<std::uint64_t> afterA;
    for (B b : walk) {
        pressAt(pad, at, b);
        at += b == a ? 80 : 20;
        if (b == a) afterA.push_back(at - 5);
    }
    bool picked = false, shopOpen = false, shopClosed = false, menuBack = false;
    scripted::script[afterA[0]] = [&](engine::Runtime& r) { picked = !shown(r, "FirstPicker"); };
    scripted::script[afterA[1]] = [&](engine::Runtime& r) { shopOpen = shown(r, "ShopPanel"); };
    scripted::script[afterA[2]] = [&](engine::Runtime& r) {
        shopClosed = !shown(r, "ShopPanel");
        menuBack = shown(r, "ShopButton");
    };
    game.options.frames = static_cast<int>(at);
    ASSERT_EQ(game.run(), 0);
    EXPECT_TRUE(picked);
    EXPECT_TRUE(shopOpen);
    EXPECT_TRUE(shopClosed);
    EXPECT_TRUE(menuBack);
}

bool yellow(const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 90; }

TEST(WindowGamepad, TheFocusIsDrawnAsARingAroundItsButton) {
    // The first press puts the focus on the picker's middle ball (220 units square, centred
    // 120 units above the canvas's middle); a 540 x 960 window draws half a pixel a unit.
    // The ring lies 8 to 18 units outside the ball.
    padsReachAnUnfocusedWindow();
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "focused" : "no focus yet");
        WindowGame game;
        device::WindowOptions o = frames(30);
        o.width = 540;
        o.height = 960;
        o.screenshotPath = game.folder + "/ring.png";
        ASSERT_TRUE(game.startScripted("Menu", "menu.json", o)) << game.error;
        VirtualPad pad;
        ASSERT_TRUE(pad.plugged()) << SDL_GetError();
        if (pressed) pressAt(pad, 10, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_EQ(game.run(), 0);
        devicetest::Image image;
        ASSERT_TRUE(image.load(o.screenshotPath));
        // The ring's middle lies 110 + 8 + 5 units from the centre of the ball, (540, 1080).
        const int centreX = 270, centreY = (1920 - 1080) / 2, ring = 123 / 2;
        for (const auto [x, y] : {std::pair{centreX - ring, centreY}, {centreX + ring, centreY},
                                  {centreX, centreY - ring}, {centreX, centreY + ring}})
            EXPECT_EQ(yellow(image.at(x, y)), pressed) << x << "," << y;
        EXPECT_FALSE(yellow(image.at(centreX, centreY)));  // the button itself is not covered
    }
}

float stickOf(engine::Runtime& r) { return r.findAny("Joystick")->find<engine::Joystick>()->horizontal(); }

game::Route levelOneRoute() {
    engine::SceneCatalog catalog;
    EXPECT_EQ(catalog.readCatalog(std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/catalog.json"), "");
    const autopilot::LevelReport report = autopilot::prove(catalog, "Level 1", std::nullopt, {});
    EXPECT_TRUE(report.finishable) << report.problem;
    return report.route;
}

TEST(WindowGamepad, TheStickSteersLevelOneAlongTheAutopilotsRouteToItsFinish) {
    const game::Route route = levelOneRoute();
    ASSERT_FALSE(route.frames.empty());
    padsReachAnUnfocusedWindow();
    WindowGame game;
    ASSERT_TRUE(game.startLevel(1, frames(static_cast<int>(route.frames.size()) + 60))) << game.error;
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    // Frame n sets the stick for frame n + 1, as the route's replay does; the route's
    // joystick v grows forward, the pad's y backward.
    for (std::size_t n = 1; n < route.frames.size(); ++n) {
        const game::RouteFrame next = route.frames[n];
        scripted::script[n] = [&pad, next](engine::Runtime&) {
            pad.stick(next.h, -next.v);
            pad.button(SDL_CONTROLLER_BUTTON_A, next.jump);
        };
    }
    scripted::script[route.frames.size()] = [&pad](engine::Runtime&) { pad.stick(0, 0); };
    ASSERT_EQ(game.run(), 0);
    EXPECT_TRUE(shown(*game.runtime, "LevelCompletePanel"));
    EXPECT_FALSE(shown(*game.runtime, "GameOverPanel"));
}

TEST(WindowGamepad, StartPausesAndResumesAndAPadComingOrGoingLeavesThePauseAsItIs) {
    constexpr std::uint64_t playing = 190;  // the countdown ends at frame 180
    padsReachAnUnfocusedWindow();
    WindowGame game;
    ASSERT_TRUE(game.startLevel(1, frames(playing + 100))) << game.error;
    auto first = std::make_unique<VirtualPad>();
    std::unique_ptr<VirtualPad> second;
    ASSERT_TRUE(first->plugged()) << SDL_GetError();
    float steered = 0, afterUnplug = 1;
    bool paused = false, stillPaused = false, resumed = true;
    scripted::script[playing - 20] = [&](engine::Runtime&) { first->stick(1, 0); };
    scripted::script[playing - 10] = [&](engine::Runtime& r) { steered = stickOf(r); };
    pressAt(*first, playing, SDL_CONTROLLER_BUTTON_START);
    scripted::script[playing + 10] = [&](engine::Runtime& r) {
        paused = shown(r, "PausedPanel");
        first->unplug();  // the stick is still pushed as the pad goes
    };
    scripted::script[playing + 30] = [&](engine::Runtime& r) {
        afterUnplug = stickOf(r);
        stillPaused = shown(r, "PausedPanel");
        second = std::make_unique<VirtualPad>();
    };
    scripted::script[playing + 50] = [&](engine::Runtime&) { second->button(SDL_CONTROLLER_BUTTON_START, true); };
    scripted::script[playing + 51] = [&](engine::Runtime&) { second->button(SDL_CONTROLLER_BUTTON_START, false); };
    scripted::script[playing + 70] = [&](engine::Runtime& r) { resumed = !shown(r, "PausedPanel"); };
    ASSERT_EQ(game.run(), 0);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(stillPaused);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(steered, 1);
    EXPECT_EQ(afterUnplug, 0);  // the ball is no longer steered by a pad that went
}

}  // namespace
