// Keys and the window's focus on a level of the game, through SDL's own events: what they
// press, and that they press only what a tap could.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "WindowGame.h"

namespace {

using devicetest::scripted;
using devicetest::WindowGame;

constexpr std::uint64_t playing = 190;  // the countdown of 3.99 s ends at frame 180 at 60 a second

device::WindowOptions frames(int count) {
    device::WindowOptions o;
    o.frames = count;
    o.fixedDt = 1.0f / 60.0f;
    return o;
}

void pushKey(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

void pushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    SDL_PushEvent(&e);
}

bool shown(const engine::Runtime& r, const char* name) {
    const engine::GameObject* o = r.findAny(name);
    return o && o->activeInHierarchy();
}

// Records at frame n whether the object is shown.
void watch(std::uint64_t frame, const char* name, bool* into) {
    scripted::script[frame] = [=](engine::Runtime& r) { *into = shown(r, name); };
}

TEST(WindowKeys, SpaceAndTheUpArrowPressTheJumpButton) {
    for (SDL_Scancode code : {SDL_SCANCODE_SPACE, SDL_SCANCODE_UP}) {
        SCOPED_TRACE(SDL_GetScancodeName(code));
        WindowGame game;
        ASSERT_TRUE(game.startLevel(1, frames(40))) << game.error;
        bool before = false, after = true;
        watch(10, "Jump", &before);
        scripted::script[20] = [=](engine::Runtime&) { pushKey(code); };
        watch(30, "Jump", &after);
        ASSERT_EQ(game.run(), 0);
        EXPECT_TRUE(before);
        EXPECT_FALSE(after);  // the run's one jump is made: its button is gone
    }
}

TEST(WindowKeys, EscapePausesAndResumesOnlyWhileThePauseButtonIsShown) {
    WindowGame game;
    ASSERT_TRUE(game.startLevel(1, frames(playing + 30))) << game.error;
    bool duringCountdown = true, paused = false, resumed = true;
    scripted::script[20] = [](engine::Runtime&) { pushKey(SDL_SCANCODE_ESCAPE); };  // no pause button yet
    watch(30, "PausedPanel", &duringCountdown);
    scripted::script[playing] = [](engine::Runtime&) { pushKey(SDL_SCANCODE_ESCAPE); };
    watch(playing + 5, "PausedPanel", &paused);
    scripted::script[playing + 10] = [](engine::Runtime&) { pushKey(SDL_SCANCODE_ESCAPE); };
    watch(playing + 15, "PausedPanel", &resumed);
    ASSERT_EQ(game.run(), 0);
    EXPECT_FALSE(duringCountdown);
    EXPECT_TRUE(paused);
    EXPECT_FALSE(resumed);
}

TEST(WindowFocus, LosingFocusInTheCountdownPausesTheRunWhenItWouldStart) {
    WindowGame game;
    ASSERT_TRUE(game.startLevel(1, frames(playing + 60))) << game.error;
    bool inCountdown = true, atStart = false;
    float heldAt = 0, later = 1;
    scripted::script[10] = [](engine::Runtime&) { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); };
    watch(100, "PausedPanel", &inCountdown);
    scripted::script[playing] = [&](engine::Runtime& r) {
        atStart = shown(r, "PausedPanel");
        heldAt = r.findAny("Player")->transform().position().y;
    };
    scripted::script[playing + 50] = [&](engine::Runtime& r) { later = r.findAny("Player")->transform().position().y; };
    ASSERT_EQ(game.run(), 0);
    EXPECT_FALSE(inCountdown);  // the countdown runs on, as it does under a pause
    EXPECT_TRUE(atStart);
    EXPECT_FLOAT_EQ(later, heldAt);  // the ball waits instead of playing by itself
}

TEST(WindowFocus, FocusRegainedInTheCountdownLeavesTheRunUnpaused) {
    WindowGame game;
    ASSERT_TRUE(game.startLevel(1, frames(playing + 10))) << game.error;
    bool paused = true;
    scripted::script[10] = [](engine::Runtime&) { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); };
    scripted::script[20] = [](engine::Runtime&) { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); };
    watch(playing + 5, "PausedPanel", &paused);
    ASSERT_EQ(game.run(), 0);
    EXPECT_FALSE(paused);
}

TEST(WindowFocus, NeitherFocusLossNorEscapePausesUnderAnEndPanel) {
    for (const char* panel : {"GameOverPanel", "LevelCompletePanel"}) {
        SCOPED_TRACE(panel);
        WindowGame game;
        ASSERT_TRUE(game.startLevel(1, frames(playing + 30))) << game.error;
        bool paused = true;
        // The panel shows over the pause button, which stays shown under it.
        scripted::script[playing] = [=](engine::Runtime& r) { r.findAny(panel)->setActive(true); };
        scripted::script[playing + 5] = [](engine::Runtime&) {
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            pushKey(SDL_SCANCODE_ESCAPE);
        };
        watch(playing + 20, "PausedPanel", &paused);
        ASSERT_EQ(game.run(), 0);
        EXPECT_TRUE(shown(*game.runtime, "PauseButton"));
        EXPECT_FALSE(paused);
    }
}

}  // namespace
