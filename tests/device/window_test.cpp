// Real frames in a window with no display: what is drawn where, and the window's life.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>

#include "WindowGame.h"
#include "device/window/Window.h"
#include "support/Harness.h"

namespace {

using devicetest::Image;
using devicetest::scripted;
using devicetest::WindowGame;

device::WindowOptions screenshotOptions(const std::string& path, int frames = 2) {
    device::WindowOptions o;
    o.screenshotPath = path;
    o.frames = frames;
    o.fixedDt = 1.0f / 60.0f;
    return o;
}

// Whether a pixel is close to a colour given as 0..255 channels.
::testing::AssertionResult near(const Image& image, int x, int y, int r, int g, int b) {
    const unsigned char* p = image.at(x, y);
    const int tolerance = 40;
    if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1])
                                         << "," << int(p[2]) << ", expected about " << r << "," << g << "," << b;
}

int linesMentioning(const engine::Log& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const auto& l) { return l.text.find(text) != std::string::npos; }));
}

int brightPixels(const Image& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.at(x, y)[0] > 200 && image.at(x, y)[1] > 200 && image.at(x, y)[2] > 200) ++count;
    return count;
}

void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(Window, ScreenshotShowsTheSceneFromTheCameraAndTheUiOverIt) {
    WindowGame game;
    const std::string shot = game.folder + "/shot.png";
    ASSERT_TRUE(game.start("device/scene.json", screenshotOptions(shot, 3))) << game.error;
    ASSERT_EQ(game.run(), 0);
    Image image;
    ASSERT_TRUE(image.load(shot));
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // The red ball under the camera fills the middle; renderers switched off or on hidden
    // objects between it and the camera are not drawn.
    EXPECT_TRUE(near(image, 270, 480, 255, 0, 0));
    // Looking down with the camera's up along +z: +x is to the right, +z is up the screen.
    EXPECT_TRUE(near(image, 477, 480, 255, 255, 0));
    EXPECT_TRUE(near(image, 270, 147, 0, 255, 255));
    EXPECT_TRUE(near(image, 20, 20, 20, 23, 31));  // the clear colour where nothing is
    // The title's text sits below the top edge; the plain panel at the bottom is green, the
    // hidden one over it is not drawn, and the child on the panel's right edge draws over it.
    EXPECT_GT(brightPixels(image, 20, 40, 520, 110), 400);
    EXPECT_EQ(brightPixels(image, 20, 140, 520, 300), 0);
    EXPECT_TRUE(near(image, 270, 910, 0, 255, 0));
    EXPECT_TRUE(near(image, 362, 910, 255, 0, 255));
    // The ball's missing texture is reported once, however many frames draw it.
    EXPECT_EQ(linesMentioning(game.log, "\"fixture/missing\""), 1);
}

// A screenshot that cannot be written whole (a full disk) fails the run and says why.
TEST(Window, AScreenshotOnAFullDiskIsReportedAsAFailure) {
    WindowGame game;
    ASSERT_TRUE(game.start("device/scene.json", screenshotOptions("/dev/full"))) << game.error;
    EXPECT_NE(game.run(), 0);
    EXPECT_TRUE(game.log.contains("screenshot: cannot write /dev/full: No space left on device"));
    EXPECT_FALSE(game.log.contains("screenshot written to /dev/full"));
}

TEST(Window, TextDrawsTheOrdinalIndicator) {
    // "º" has ink of its own: a text of only that character is not blank.
    WindowGame game;
    const std::string shot = game.folder + "/shot.png";
    ASSERT_TRUE(game.start("device/scene.json", screenshotOptions(shot))) << game.error;
    game.runtime->findAny("Title")->find<engine::UIText>()->setText("º");
    ASSERT_EQ(game.run(), 0);
    Image image;
    ASSERT_TRUE(image.load(shot));
    EXPECT_GT(brightPixels(image, 20, 20, 520, 130), 50);
}

TEST(Window, AClickOnAButtonPressesItAtTheNextFrame) {
    WindowGame game;
    device::WindowOptions options;
    options.frames = 8;
    options.fixedDt = 1.0f / 60.0f;
    ASSERT_TRUE(game.start("device/input.json", options)) << game.error;
    // The button's centre is at canvas (540, 400): window (270, 960 - 200).
    scripted::script[2] = [&](engine::Runtime&) {
        pushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 760);
        pushMouseButton(SDL_MOUSEBUTTONUP, 270, 760);
    };
    scripted::script[4] = [&](engine::Runtime&) {
        pushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 760);
        pushMouseButton(SDL_MOUSEBUTTONUP, 20, 20);  // released away from it: no press
    };
    ASSERT_EQ(game.run(), 0);
    EXPECT_EQ(scripted::presses, 1);
}

TEST(Window, AWideWindowShowsAPortraitColumnAndItsBarsTakeNoTaps) {
    WindowGame game;
    const std::string shot = game.folder + "/shot.png";
    device::WindowOptions options = screenshotOptions(shot, 8);
    options.width = 1280;
    options.height = 720;  // the column: 405 x 720 from x 437
    ASSERT_TRUE(game.start("device/input.json", options)) << game.error;
    // The button's centre, canvas (540, 400) of 1080 x 1920, is window (640, 720 - 150).
    auto click = [](int x, int y) {
        pushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
        pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
    };
    scripted::script[2] = [&](engine::Runtime&) { click(640, 570); };
    scripted::script[4] = [&](engine::Runtime&) {
        click(200, 570);   // where a stretched canvas would have had the button's row: a bar
        click(1200, 570);
    };
    ASSERT_EQ(game.run(), 0);
    EXPECT_EQ(scripted::presses, 1);
    Image image;
    ASSERT_TRUE(image.load(shot));
    ASSERT_EQ(image.width, 1280);
    EXPECT_TRUE(near(image, 640, 570, 51, 102, 230));  // the button, drawn where it is tapped
    // The bars are black, not the 3D view's clear colour (20, 23, 31), which fills the column.
    auto black = [&](int x, int y) { return image.at(x, y)[0] + image.at(x, y)[1] + image.at(x, y)[2] < 10; };
    EXPECT_TRUE(black(100, 360));
    EXPECT_TRUE(black(430, 300));
    EXPECT_TRUE(black(1180, 360));
    EXPECT_FALSE(black(445, 300));
    EXPECT_TRUE(near(image, 640, 300, 20, 23, 31));
}

TEST(Window, KeysAreHeldAndEscapePressesTheShownPauseButton) {
    WindowGame game;
    device::WindowOptions options;
    options.frames = 8;
    options.fixedDt = 1.0f / 60.0f;
    ASSERT_TRUE(game.start("device/input.json", options)) << game.error;
    auto key = [](Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    };
    bool heldAtFour = false, heldAtSeven = true;
    scripted::script[2] = [&](engine::Runtime&) {
        key(SDL_KEYDOWN, SDL_SCANCODE_D);
        key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    };
    scripted::script[4] = [&](engine::Runtime& r) { heldAtFour = r.keyHeld("d"); };
    scripted::script[5] = [&](engine::Runtime&) { key(SDL_KEYUP, SDL_SCANCODE_D); };
    scripted::script[7] = [&](engine::Runtime& r) { heldAtSeven = r.keyHeld("d"); };
    ASSERT_EQ(game.run(), 0);
    EXPECT_TRUE(heldAtFour);
    EXPECT_FALSE(heldAtSeven);
    EXPECT_EQ(scripted::presses, 1);  // the pause button's binding
}

TEST(Window, GoingToTheBackgroundPausesAndSavesAndTheEndSavesAgain) {
    WindowGame game;
    device::WindowOptions options;
    options.frames = 6;
    options.fixedDt = 1.0f / 60.0f;
    ASSERT_TRUE(game.start("device/input.json", options)) << game.error;
    int quitsInBackground = -1;
    scripted::script[2] = [&](engine::Runtime&) {
        SDL_Event e{};
        e.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&e);
        e.type = SDL_APP_DIDENTERFOREGROUND;
        SDL_PushEvent(&e);
    };
    scripted::script[4] = [&](engine::Runtime&) { quitsInBackground = scripted::quits; };
    ASSERT_EQ(game.run(), 0);
    EXPECT_EQ(quitsInBackground, 1);
    EXPECT_EQ(scripted::presses, 1);
    EXPECT_EQ(scripted::quits, 2);
}

TEST(Window, SigtermEndsTheLoopThroughTheQuitHooks) {
    WindowGame game;
    device::WindowOptions options;  // no frame limit: only the signal ends it
    options.fixedDt = 1.0f / 60.0f;
    ASSERT_TRUE(game.start("device/input.json", options)) << game.error;
    scripted::script[3] = [](engine::Runtime&) { std::raise(SIGTERM); };
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(scripted::quits, 1);
    EXPECT_EQ(game.runtime->frameCount(), 3u);
}

TEST(Window, TheDemoAdCoversTheScreenAndFinishesAfterFiveSeconds) {
    WindowGame game;
    const std::string shot = game.folder + "/shot.png";
    ASSERT_TRUE(game.start("device/scene.json", screenshotOptions(shot, 200))) << game.error;
    engine::AdService& ads = game.window.ads();
    std::vector<engine::ShowResult> results;
    ads.initialise("1234567", true);
    // Runs of the loop one after another stand in for the game's own request.
    ASSERT_EQ(game.run(), 0);  // 200 frames: more than the second it needs to get ready
    ASSERT_TRUE(ads.isReady("rewardedVideo"));
    ads.show("rewardedVideo", [&](engine::ShowResult r) { results.push_back(r); });
    game.options.frames = 60;
    ASSERT_EQ(game.run(), 0);
    Image image;
    ASSERT_TRUE(image.load(shot));
    EXPECT_FALSE(near(image, 270, 480, 255, 0, 0));  // the ball is covered
    EXPECT_TRUE(near(image, 20, 480, 13, 13, 20));     // by the ad's own background
    EXPECT_GT(brightPixels(image, 0, 0, 540, 960), 200);  // "Ad" and "test mode"
    // Nothing under the cover is drawn: not the 3D view, not the scene's UI.
    EXPECT_EQ(game.window.drawing.painter->belowShade(), 0.0f);
    EXPECT_TRUE(results.empty());
    game.options.frames = 4 * 60 + 2;
    ASSERT_EQ(game.run(), 0);
    EXPECT_EQ(results, std::vector<engine::ShowResult>{engine::ShowResult::Finished});
}

}  // namespace
