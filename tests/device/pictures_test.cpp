// UI pictures with a flat middle (a panel's fill, a disc's inside): the painter draws that
// part as a plain quad and samples only the frame around it, so the middle must be exactly
// where sampling reads its colour alone, and the picture must look as if sampled all over.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowGame.h"
#include "device/FlatMiddle.h"

namespace {

using devicetest::Image;
using devicetest::WindowGame;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    unsigned char* at(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const unsigned char* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// A card: transparent rounded corners, a light rim 4 texels wide, and a fill that is either
// flat or graded from the first row to the last.
Picture card(int width, int height, bool graded) {
    Picture p{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4)};
    const double radius = std::min(width, height) / 4.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double qx = std::max(std::fabs(x + 0.5 - width / 2.0) - (width / 2.0 - radius), 0.0);
            const double qy = std::max(std::fabs(y + 0.5 - height / 2.0) - (height / 2.0 - radius), 0.0);
            const double inside = radius - std::hypot(qx, qy);  // texels from the edge
            unsigned char* t = p.at(x, y);
            if (inside <= 0) continue;
            if (inside < 4) {
                t[0] = 200, t[1] = 210, t[2] = 230, t[3] = 255;
            } else if (graded) {
                const double k = static_cast<double>(y) / (height - 1);
                t[0] = static_cast<unsigned char>(std::lround(40 + 60 * k));
                t[1] = static_cast<unsigned char>(std::lround(150 + 80 * k));
                t[2] = static_cast<unsigned char>(std::lround(170 + 50 * k));
                t[3] = 255;
            } else {
                t[0] = 25, t[1] = 30, t[2] = 60, t[3] = 240;
            }
        }
    return p;
}

// The same with one texel at the centre marked in another colour: no flat middle.
Picture marked(Picture p) {
    unsigned char* t = p.at(p.width / 2, p.height / 2);
    t[0] = 255, t[1] = 0, t[2] = 255, t[3] = 255;
    return p;
}

// What bilinear sampling with clamped edges reads at texture coordinates (u, v), 0..1 a channel.
double sample(const Picture& p, double u, double v, int c) {
    const double x = u * p.width - 0.5, y = v * p.height - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto texel = [&](int tx, int ty) {
        return p.at(std::clamp(tx, 0, p.width - 1), std::clamp(ty, 0, p.height - 1))[c] / 255.0;
    };
    return (texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx) * (1 - fy) +
           (texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx) * fy;
}

double channel(const engine::Color& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a; }

TEST(FlatMiddle, CoversTheFillWhereSamplingReadsItsColourAlone) {
    struct Case {
        const char* what;
        Picture picture;
        bool found;
    };
    const Case cases[] = {{"a flat card", card(256, 256, false), true},
                          {"a wide flat card", card(256, 96, false), true},
                          {"a graded card", card(256, 96, true), false},
                          {"a marked centre", marked(card(256, 256, false)), false},
                          {"a picture too small to split", card(2, 2, false), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const device::FlatMiddle m = device::findFlatMiddle(c.picture.rgba.data(), c.picture.width, c.picture.height);
        ASSERT_EQ(!m.empty(), c.found);
        if (!c.found) continue;
        EXPECT_GE((m.u1 - m.u0) * (m.v1 - m.v0), 0.25f);
        // Sampling anywhere in the middle gives its colour.
        for (double v = m.v0; v <= m.v1; v += (m.v1 - m.v0) / 37)
            for (double u = m.u0; u <= m.u1; u += (m.u1 - m.u0) / 41)
                for (int k = 0; k < 4; ++k)
                    ASSERT_NEAR(sample(c.picture, u, v, k), channel(m.color, k), 1e-6) << "at " << u << ", " << v;
    }
}

// Each picture beside the same one with a marked centre texel, which has no flat middle and
// is sampled all over: apart from the mark, the two are drawn alike within rounding.
TEST(FlatMiddle, APictureLooksTheSameAsSampledAllOver) {
    WindowGame game;
    const std::string textures = game.folder + "/assets/textures/test";
    std::filesystem::create_directories(textures);
    auto write = [&](const std::string& name, const Picture& p) {
        ASSERT_TRUE(stbi_write_png((textures + "/" + name + ".png").c_str(), p.width, p.height, 4, p.rgba.data(),
                                   p.width * 4));
    };
    write("flat", card(256, 256, false));
    write("flat_marked", marked(card(256, 256, false)));
    write("wide", card(256, 96, false));
    write("wide_marked", marked(card(256, 96, false)));
    device::WindowOptions options;
    options.screenshotPath = game.folder + "/shot.png";
    options.frames = 2;
    ASSERT_TRUE(game.start("device/pictures.json", options)) << game.error;
    ASSERT_EQ(game.run(), 0);
    Image image;
    ASSERT_TRUE(image.load(options.screenshotPath));
    // Canvas offsets of 540 units are 270 pixels: the left pictures span x 35 to 235, each
    // marked twin the same 270 pixels to the right. Rows: the square ones 230 to 430 from the
    // top, the wide ones 592 to 668.
    struct Span {
        const char* what;
        int top, bottom, markY;
    };
    for (const Span& s : {Span{"square", 230, 430, 330}, Span{"wide", 592, 668, 630}}) {
        SCOPED_TRACE(s.what);
        int worst = 0, tinted = 0;
        for (int y = s.top - 4; y < s.bottom + 4; ++y)
            for (int x = 31; x < 239; ++x) {
                if (std::abs(x - 135) <= 3 && std::abs(y - s.markY) <= 3) continue;  // the mark
                const unsigned char *plain = image.at(x, y), *sampled = image.at(x + 270, y);
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(plain[c] - sampled[c]));
                tinted += plain[2] > 40;
            }
        EXPECT_LE(worst, 1);
        EXPECT_GT(tinted, 5000);  // the pictures were drawn
    }
}

}  // namespace
