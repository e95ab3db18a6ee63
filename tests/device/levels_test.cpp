// The game's own levels drawn in the window, as pixels: every shaft shows in play, from the
// third-person camera high up the shaft and from the first-person one on the ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "WindowGame.h"

namespace {

using devicetest::Image;
using devicetest::WindowGame;

// Runs the level's 3.99 s countdown in five long frames, then two frames of play at 60 a
// second, the second one drawn into the screenshot.
void playUntilInPlay(WindowGame& game, const std::string& shot) {
    game.options.screenshotPath.clear();
    game.options.frames = 5;
    game.options.fixedDt = 0.595f;
    ASSERT_EQ(game.run(), 0);
    game.options.screenshotPath = shot;
    game.options.frames = 2;
    game.options.fixedDt = 1.0f / 60.0f;
    ASSERT_EQ(game.run(), 0);
}

device::WindowOptions smallWindow() {
    device::WindowOptions o;
    o.width = 270;
    o.height = 480;
    return o;
}

// What the 3D view shows between the HUD's corners and the joystick, as shares of its pixels.
struct View {
    double drawn = 0;      // other than the clear colour
    double saturated = 0;  // strongly coloured: obstacles, not walls or the ball
};

View look(const Image& image) {
    View v;
    int pixels = 0;
    for (int y = image.height / 3; y < image.height * 73 / 100; ++y)
        for (int x = image.width / 9; x < image.width * 8 / 9; ++x) {
            const unsigned char* p = image.at(x, y);
            ++pixels;
            if (std::abs(p[0] - 20) + std::abs(p[1] - 23) + std::abs(p[2] - 31) > 30) v.drawn += 1;
            if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 100) v.saturated += 1;
        }
    v.drawn /= pixels;
    v.saturated /= pixels;
    return v;
}

TEST(Levels, EveryLevelInPlayShowsItsShaft) {
    WindowGame game;
    const std::string shot = game.folder + "/shot.png";
    ASSERT_TRUE(game.startGame("Level 1", smallWindow())) << game.error;
    for (int level = 1; level <= 50; ++level) {
        const std::string name = "Level " + std::to_string(level);
        SCOPED_TRACE(name);
        ASSERT_TRUE(game.runtime->loadSceneNow(name));
        playUntilInPlay(game, shot);
        Image image;
        ASSERT_TRUE(image.load(shot));
        EXPECT_GT(look(image).drawn, 0.9);
    }
}

TEST(Levels, TheFirstPersonViewSeesPastTheBallIntoTheShaft) {
    // The camera sits on the ball's surface: the ball must not hide the shaft and its
    // obstacles. Level 50 starts highest up the shaft.
    for (const char* name : {"Level 1", "Level 50"}) {
        SCOPED_TRACE(name);
        WindowGame game;
        game.settings.setInt("person", 1);
        const std::string shot = game.folder + "/shot.png";
        ASSERT_TRUE(game.startGame(name, smallWindow())) << game.error;
        playUntilInPlay(game, shot);
        Image image;
        ASSERT_TRUE(image.load(shot));
        const View v = look(image);
        EXPECT_GT(v.drawn, 0.9);
        EXPECT_GT(v.saturated, 0.02);
    }
}

}  // namespace
