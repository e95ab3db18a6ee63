// What lets a player judge depth and read the HUD, as pixels: the ball's shadow on the
// surface below it, the obstacles' dark outlines, and light texts legible over a bright
// obstacle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WindowGame.h"
#include "device/layout/UiLayout.h"
#include "engine/ui/UIText.h"

namespace {

using devicetest::Image;
using devicetest::WindowGame;

// Relative luminance of an sRGB pixel, 0 (black) to 1 (white), as contrast ratios use it.
double luminance(const unsigned char* p) {
    auto linear = [](unsigned char c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

double meanLuminance(const Image& image, int x0, int x1, int y) {
    double sum = 0;
    for (int x = x0; x <= x1; ++x) sum += luminance(image.at(x, y));
    return sum / (x1 - x0 + 1);
}

double darkest(const Image& image, int x0, int x1, int y) {
    double least = 1;
    for (int x = x0; x <= x1; ++x) least = std::min(least, luminance(image.at(x, y)));
    return least;
}

// The fixture: the camera 10 units over a light slab (5 x 5, its top at 0.5) on a light
// ground, the ball 3.5 units over the slab. On screen the ball's edge is 69 pixels from the
// centre, the slab's right edge 219.
TEST(Depth, TheBallsShadowDarkensTheSlabAroundItAndTheSlabsEdgeIsOutlined) {
    WindowGame game;
    const std::string shot = game.folder + "/shot.png";
    device::WindowOptions options;
    options.screenshotPath = shot;
    options.frames = 2;
    ASSERT_TRUE(game.start("device/depth.json", options)) << game.error;
    ASSERT_EQ(game.run(), 0);
    Image image;
    ASSERT_TRUE(image.load(shot));
    const int y = image.height / 2, centre = image.width / 2;
    const double plainSlab = meanLuminance(image, centre + 160, centre + 190, y);
    const double aroundBall = meanLuminance(image, centre + 78, centre + 90, y);
    const double slabEdge = darkest(image, centre + 214, centre + 224, y);
    const double ground = meanLuminance(image, centre + 235, centre + 250, y);
    EXPECT_GT(plainSlab, 0.5);
    EXPECT_LT(aroundBall, plainSlab * 0.6);
    EXPECT_LT(slabEdge, std::min(plainSlab, ground) * 0.8);

    // Without a surface under it the ball casts nothing: the slab beside it stays plain.
    game.runtime->findAny("Player")->transform().setPosition({4, 4, 0});
    ASSERT_EQ(game.run(), 0);
    ASSERT_TRUE(image.load(shot));
    EXPECT_NEAR(meanLuminance(image, centre + 78, centre + 90, y), plainSlab, 0.03);
}

// A half-black veil over the whole screen halves what lies under it, the 3D view and the
// pictures before it, and leaves what comes after it; a clear one changes nothing.
TEST(Depth, AVeilDarkensWhatLiesUnderItOnly) {
    WindowGame game;
    const std::string shot = game.folder + "/shot.png";
    device::WindowOptions options;
    options.screenshotPath = shot;
    options.frames = 2;
    ASSERT_TRUE(game.start("device/veil.json", options)) << game.error;
    ASSERT_EQ(game.run(), 0);
    Image image;
    ASSERT_TRUE(image.load(shot));
    struct Case {
        const char* what;
        int x, y, r, g, b;
    };
    for (const Case& c : {Case{"the lit ball", 270, 480, 121, 0, 0}, Case{"the picture under", 270, 810, 0, 128, 0},
                          Case{"the picture over", 270, 100, 255, 255, 255}, Case{"the clear colour", 20, 300, 10, 11, 15}}) {
        SCOPED_TRACE(c.what);
        const unsigned char* p = image.at(c.x, c.y);
        EXPECT_NEAR(p[0], c.r, 6);
        EXPECT_NEAR(p[1], c.g, 6);
        EXPECT_NEAR(p[2], c.b, 6);
    }
}

// Contrast ratio of every shown text in a frame of Level 50 in play where the ball is over a
// bright obstacle that lies under the HUD's left column: the glyphs' pixels (the bright
// ones) against the median of the pixels within two of them.
TEST(Depth, HudTextsKeepAContrastOf4Point5To1OverABrightObstacle) {
    WindowGame game;
    const std::string shot = game.folder + "/shot.png";
    device::WindowOptions options;
    options.screenshotPath = shot;
    options.frames = 215;  // the countdown, then the ball falls to just above the obstacle
    options.fixedDt = 1.0f / 60.0f;
    ASSERT_TRUE(game.startGame("Level 50", options)) << game.error;
    ASSERT_EQ(game.run(), 0);
    Image image;
    ASSERT_TRUE(image.load(shot));
    const device::Canvas canvas = device::Canvas::forWindow(image.width, image.height);
    const float scale = static_cast<float>(image.width) / device::Canvas::width;

    double brightestBackground = 0;
    int measured = 0;
    for (const device::UiElement& e : device::layoutUi(*game.runtime, canvas)) {
        const engine::GameObject* object = e.object.tryGet();
        const auto* text = object ? object->find<engine::UIText>() : nullptr;
        if (!text || text->text().empty()) continue;
        const int x0 = std::max(0, static_cast<int>(e.rect.left * scale));
        const int x1 = std::min(image.width - 1, static_cast<int>(e.rect.right() * scale));
        const int y0 = std::max(0, static_cast<int>((canvas.height - e.rect.top()) * scale));
        const int y1 = std::min(image.height - 1, static_cast<int>((canvas.height - e.rect.bottom) * scale));
        const int w = x1 - x0 + 1;
        std::vector<char> glyph(static_cast<std::size_t>(w) * (y1 - y0 + 1));
        auto at = [&](int x, int y) -> char& { return glyph[static_cast<std::size_t>(y - y0) * w + (x - x0)]; };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) at(x, y) = luminance(image.at(x, y)) >= 0.8;
        double core = 0, background = 0;
        int cores = 0, backgrounds = 0;
        std::vector<double> ring;
        for (int y = y0 + 4; y <= y1 - 4; ++y)
            for (int x = x0 + 4; x <= x1 - 4; ++x) {
                const double l = luminance(image.at(x, y));
                if (at(x, y)) {
                    core += l;
                    ++cores;
                    continue;
                }
                int nearest = 9;  // distance to the nearest glyph pixel, up to 4
                for (int dy = -4; dy <= 4; ++dy)
                    for (int dx = -4; dx <= 4; ++dx)
                        if (at(x + dx, y + dy)) nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
                if (nearest <= 2) ring.push_back(l);
                if (nearest > 4) background += l, ++backgrounds;
            }
        if (cores < 20 || ring.empty()) continue;
        SCOPED_TRACE(text->text());
        std::nth_element(ring.begin(), ring.begin() + ring.size() / 2, ring.end());
        const double contrast = (core / cores + 0.05) / (ring[ring.size() / 2] + 0.05);
        EXPECT_GE(contrast, 4.5);
        if (backgrounds > 0) brightestBackground = std::max(brightestBackground, background / backgrounds);
        ++measured;
    }
    EXPECT_GE(measured, 5);
    // The frame is a hard one: some text sits on a background so bright that white glyphs
    // alone would not reach 4.5:1 against it (luminance over 1.05 / 4.5 - 0.05).
    EXPECT_GT(brightestBackground, 0.2);
}

}  // namespace
