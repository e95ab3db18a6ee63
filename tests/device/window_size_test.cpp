// The window's first size and its stored geometry: the arithmetic, then a real window under
// SDL's offscreen driver, which keeps what it was given from one launch to the next.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "WindowGame.h"
#include "device/window/Window.h"
#include "device/window/WindowSize.h"

namespace {

using device::PixelSize;
using devicetest::scripted;
using devicetest::WindowGame;

// Checks how the window's first size is picked and how its geometry survives a restart. The first
// test feeds plain numbers to firstWindowSize and the second sends a geometry through a settings
// file. The others open a real window through WindowGame: each points options.settings at the
// game's own settings before start, samples the window from scripted callbacks during run, and
// most read the stored geometry once run has returned.
TEST(WindowSize, FirstSizeFitsTheWorkAreaUnlessGivenOrStored) {
    struct Case {
        const char* what;
        PixelSize workArea, stored, requested, expected;
    };
    // Each expected size that is not stored or requested is a whole number of 9x16 steps within
    // nine tenths of the work area. For a height of 728 that is 655.2, so 40 steps and 360x640;
    // for a width of 400 it is 360, again 40 steps. 320x400 allows only 22 steps, 198x352, so the
    // 270x480 minimum applies. An empty PixelSize stands for "not known" or "not given".
    const Case cases[] = {
        {"1366x768 laptop under a 40 px panel", {1366, 728}, {}, {}, {360, 640}},
        {"1366x768 with no panel", {1366, 768}, {}, {}, {387, 688}},
        {"800x600", {800, 600}, {}, {}, {297, 528}},
        {"1920x1080 under a panel", {1920, 1040}, {}, {}, {522, 928}},
        {"3840x2160", {3840, 2160}, {}, {}, {1089, 1936}},
        {"a narrow area: its width decides", {400, 1000}, {}, {}, {360, 640}},
        {"a tiny screen: the readable minimum", {320, 400}, {}, {}, {270, 480}},
        {"the stored size, which fits", {1366, 728}, {500, 700}, {}, {500, 700}},
        {"a stored size taller than this screen", {800, 600}, {540, 960}, {}, {297, 528}},
        {"a stored size below the minimum", {1366, 728}, {100, 100}, {}, {360, 640}},
        {"stored nonsense", {1366, 728}, {-5, 99999}, {}, {360, 640}},
        {"--size wins over the screen and the store", {800, 600}, {500, 700}, {1080, 1920}, {1080, 1920}},
        {"--size below the minimum still wins", {800, 600}, {}, {200, 300}, {200, 300}},
        {"no work area known, nothing stored", {}, {}, {}, {540, 960}},
        {"no work area known, a stored size", {}, {400, 711}, {}, {400, 711}},
    };
    for (const Case& c : cases) {
        const PixelSize got = device::firstWindowSize(c.workArea, c.stored, c.requested);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got.width << "x" << got.height;
    }
}

TEST(WindowSize, GeometryComesBackFromTheSettingsFileAsItWasStored) {
    WindowGame first;
    // Settings with nothing stored must read as a default geometry.
    EXPECT_EQ(device::readWindowGeometry(first.settings), device::WindowGeometry{});
    const device::WindowGeometry geometry{{432, 768}, true, false};
    device::storeWindowGeometry(first.settings, geometry);
    engine::Log log;
    // A second Settings on the same folder has to get its values from disk, so the checks below
    // would fail if the geometry had stayed in first.settings only.
    const engine::Settings reread(first.folder, log);
    EXPECT_EQ(device::readWindowGeometry(reread), geometry);
    EXPECT_EQ(reread.getInt("windowWidth"), 432);
    EXPECT_EQ(reread.getInt("windowMaximized"), 1);
}

PixelSize windowSize(engine::Runtime&, WindowGame& game) {
    PixelSize size;
    SDL_GetWindowSize(game.window.window(), &size.width, &size.height);
    return size;
}

// Zero width and height mean no size was requested, which leaves the choice to the stored size or
// the screen. The frame limit ends the run by itself.
device::WindowOptions chosenSize(int frames) {
    device::WindowOptions o;
    o.width = 0;
    o.height = 0;
    o.frames = frames;
    o.fixedDt = 1.0f / 60.0f;
    return o;
}

TEST(WindowSize, TheWindowOpensFittingTheScreenAndStoresItsSizeOnClosing) {
    WindowGame game;
    device::WindowOptions options = chosenSize(3);
    options.settings = &game.settings;
    ASSERT_TRUE(game.start("device/input.json", options)) << game.error;
    SDL_Rect area{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &area), 0) << SDL_GetError();
    PixelSize opened;
    // The size is taken while the loop runs. The callback holds references to locals, so run must
    // happen before the test returns.
    scripted::script[1] = [&](engine::Runtime& r) { opened = windowSize(r, game); };
    ASSERT_EQ(game.run(), 0);
    // Rounding down to a 16 pixel step loses less than 16 pixels from nine tenths of the height,
    // so the result stays above eight tenths on any area at least 160 high.
    EXPECT_LE(opened.height, area.h * 9 / 10);
    EXPECT_GT(opened.height, area.h * 8 / 10);
    EXPECT_EQ(opened.width * 16, opened.height * 9);
    EXPECT_EQ(device::readWindowGeometry(game.settings), (device::WindowGeometry{opened, false, false}));
}

TEST(WindowSize, F11ComesBackToTheStoredSizeAndAResizeIsStored) {
    WindowGame game;
    // 711 is not a multiple of 16, so 400x711 cannot come from the screen calculation: opening at
    // that size shows the store was used.
    device::storeWindowGeometry(game.settings, {{400, 711}, false, false});
    device::WindowOptions options = chosenSize(8);
    options.settings = &game.settings;
    ASSERT_TRUE(game.start("device/input.json", options)) << game.error;
    device::Window& window = game.window;
    PixelSize opened, inFullScreen, back;
    scripted::script[1] = [&](engine::Runtime& r) {
        opened = windowSize(r, game);
        window.setFullscreen(true);
    };
    // The steps are spaced two apart, which leaves the window a frame to take up each change
    // before it is measured.
    scripted::script[3] = [&](engine::Runtime& r) {
        inFullScreen = windowSize(r, game);
        window.setFullscreen(false);
    };
    scripted::script[5] = [&](engine::Runtime& r) {
        back = windowSize(r, game);
        SDL_SetWindowSize(window.window(), 450, 800);
    };
    ASSERT_EQ(game.run(), 0);
    EXPECT_EQ(opened, (PixelSize{400, 711}));
    // Without this difference, the next check would pass even if full screen had never changed the
    // size.
    EXPECT_NE(inFullScreen, opened);
    EXPECT_EQ(back, opened);
    EXPECT_EQ(device::readWindowGeometry(game.settings), (device::WindowGeometry{{450, 800}, false, false}));
}

TEST(WindowSize, StoredFullScreenReopensFullScreen) {
    WindowGame stored;
    device::storeWindowGeometry(stored.settings, {{400, 711}, false, true});
    device::WindowOptions options = chosenSize(2);
    options.settings = &stored.settings;
    ASSERT_TRUE(stored.start("device/input.json", options)) << stored.error;
    // Starts false so that a callback that never ran fails the test.
    bool fullscreen = false;
    scripted::script[1] = [&](engine::Runtime&) { fullscreen = stored.window.fullscreen(); };
    ASSERT_EQ(stored.run(), 0);
    EXPECT_TRUE(fullscreen);
    // The stored size is still the windowed 400x711, not the full-screen one, so leaving full
    // screen later has a size to return to.
    EXPECT_EQ(device::readWindowGeometry(stored.settings), (device::WindowGeometry{{400, 711}, false, true}));
}

TEST(WindowSize, SizeGivenOnTheCommandLineWinsOverTheStoredOne) {
    WindowGame game;
    // Full screen is stored as well, to show that a requested size overrides that flag and not
    // just the stored size.
    device::storeWindowGeometry(game.settings, {{400, 711}, false, true});
    device::WindowOptions options = chosenSize(2);
    options.width = 300;
    options.height = 500;
    options.settings = &game.settings;
    ASSERT_TRUE(game.start("device/input.json", options)) << game.error;
    PixelSize opened;
    // Starts true, the opposite of the expected value, so the check depends on the callback having
    // run.
    bool fullscreen = true;
    scripted::script[1] = [&](engine::Runtime& r) {
        opened = windowSize(r, game);
        fullscreen = game.window.fullscreen();
    };
    ASSERT_EQ(game.run(), 0);
    EXPECT_EQ(opened, (PixelSize{300, 500}));
    EXPECT_FALSE(fullscreen);
}

}  // namespace
