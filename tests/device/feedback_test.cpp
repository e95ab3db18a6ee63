// The feedback as drawn in Level 1 on the window device: the landing's grade over the
// level-complete panel, and the crash's flash tinting the screen beneath the game-over panel.
#include <gtest/gtest.h>

#include "WindowGame.h"

namespace {

using devicetest::Image;
using devicetest::WindowGame;

constexpr int countdownFrames = 181;

// Pixels of the box whose three channels are all above 200 (white text).
int whitePixels(const Image& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = image.at(x, y);
            n += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    return n;
}

class Drawn : public ::testing::Test {
protected:
    // Level 1 after its countdown, with the ball moved onto the named object, drawn
    // `frames` later.
    Image shotAfter(const char* onto, engine::Vec3 offset, int frames) {
        device::WindowOptions o;
        o.width = 540;
        o.height = 960;
        o.frames = countdownFrames;
        o.fixedDt = 1.0f / 60;
        o.screenshotPath = game.folder + "/shot.png";
        EXPECT_TRUE(game.start("../../assets/scenes/level01.json", o)) << game.error;
        EXPECT_EQ(game.run(), 0);
        const engine::Vec3 target = game.runtime->findAny(onto)->transform().position();
        game.runtime->findAny("Player")->transform().setPosition(target + offset);
        game.options.frames = frames;
        EXPECT_EQ(game.run(), 0);
        Image image;
        EXPECT_TRUE(image.load(game.options.screenshotPath));
        return image;
    }
    WindowGame game;
};

TEST_F(Drawn, ALandingOnWhiteWritesItsGradeInTheStripAboveThePanel) {
    const Image image = shotAfter("Floor White", {0, 1.55f, 0}, 20);  // the pad's top is 1 above its centre
    ASSERT_EQ(image.width, 540);
    EXPECT_GT(whitePixels(image, 120, 10, 420, 80), 400) << "PERFECT, over the panel's veil";
}

TEST_F(Drawn, ACrashTintsTheScreenRedForAMoment) {
    const Image image = shotAfter("Obstacle 01", {}, 4);
    const unsigned char* p = image.at(270, 800);  // the floor far below, under the panel's veil
    EXPECT_GT(p[0], p[1] + 20) << "red over green: " << int(p[0]) << " " << int(p[1]);
}

}  // namespace
