// The device's pure parts: meshes, text decoding, the demo ad service's clock.
#include <gtest/gtest.h>

#include <cmath>

#include "device/DemoAds.h"
#include "device/Font.h"
#include "device/Meshes.h"
#include "device/window/FramePacer.h"
#include "device/window/SdlBrowser.h"

namespace {

using Mesh = engine::MeshRenderer::Mesh;

// Starts inside out, low above high, so the first vertex sets both ends on each axis.
struct Bounds {
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
};

// Sizes are checked as half extents about the origin: a cylinder or capsule with 0.5, 1, 0.5 is 1
// wide and 2 tall. The quad has no depth, so its z must stay at 0.
TEST(Meshes, EveryShapeHasTheSizeOfItsColliderUnitNormalsAndValidTriangles) {
    struct Case {
        Mesh shape;
        float x, y, z;  // half extents
    } cases[] = {{Mesh::Sphere, 0.5f, 0.5f, 0.5f},   {Mesh::Box, 0.5f, 0.5f, 0.5f},
                 {Mesh::Cylinder, 0.5f, 1.0f, 0.5f}, {Mesh::Capsule, 0.5f, 1.0f, 0.5f},
                 {Mesh::Quad, 0.5f, 0.5f, 0.0f}};
    for (const Case& c : cases) {
        const device::MeshData m = device::makeMesh(c.shape);
        SCOPED_TRACE(static_cast<int>(c.shape));
        ASSERT_FALSE(m.indices.empty());
        // Three indices make a triangle; a remainder would mean an incomplete one.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Bounds b;
        for (const auto& v : m.vertices) {
            EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-4f);
            const float p[3] = {v.x, v.y, v.z};
            for (int i = 0; i < 3; ++i) {
                b.lo[i] = std::min(b.lo[i], p[i]);
                b.hi[i] = std::max(b.hi[i], p[i]);
            }
        }
        for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
        const float half[3] = {c.x, c.y, c.z};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.hi[i], half[i], 1e-3f) << "axis " << i;
            EXPECT_NEAR(b.lo[i], -half[i], 1e-3f) << "axis " << i;
        }
        // Normals point away from the centre on the round shapes.
        if (c.shape == Mesh::Sphere || c.shape == Mesh::Capsule)
            for (const auto& v : m.vertices) {
                // The nearest point on the capsule's inner axis, which runs from -0.5 to 0.5; a
                // sphere uses its centre. At the capsule's top, y = 1 gives cy = 0.5, and an
                // upward normal yields 1 * (1 - 0.5) = 0.5. The limit of 0.49 leaves room for
                // rounding.
                const float cy = c.shape == Mesh::Capsule ? std::clamp(v.y, -0.5f, 0.5f) : 0.0f;
                EXPECT_GT(v.nx * v.x + v.ny * (v.y - cy) + v.nz * v.z, 0.49f);
            }
    }
}

TEST(Meshes, TrianglesWindCounterClockwiseSeenFromOutside) {
    // The renderer culls back faces: a triangle wound the other way would vanish from
    // outside and show from inside.
    for (Mesh shape : {Mesh::Sphere, Mesh::Box, Mesh::Cylinder, Mesh::Capsule, Mesh::Quad}) {
        const device::MeshData m = device::makeMesh(shape);
        SCOPED_TRACE(static_cast<int>(shape));
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& c = m.vertices[m.indices[i + 2]];
            const float u[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
            // The cross product of two edges points towards a viewer who sees a, b, c run
            // counter-clockwise. It must agree with the vertex normals, which the test above
            // checks for length and, on round shapes, for direction.
            const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // The length is twice the triangle's area; near zero there is no direction to test and
            // the division below would blow up.
            if (length < 1e-6f) continue;  // a sliver at a pole
            const float facing = (n[0] * (a.nx + b.nx + c.nx) + n[1] * (a.ny + b.ny + c.ny) + n[2] * (a.nz + b.nz + c.nz)) / length;
            ASSERT_GT(facing, 0.0f) << "triangle " << i / 3;
        }
    }
}

// Two, three and four byte sequences are covered: C2 BA carries the bits 2 and 3A, so 2 * 64 + 58
// = 186, which is 0xBA.
TEST(Utf8, DecodesCodePointsAndReplacesEachBrokenSequence) {
    EXPECT_EQ(device::decodeUtf8("1\xC2\xBA P"), (std::vector<char32_t>{U'1', 0xBA, U' ', U'P'}));
    EXPECT_EQ(device::decodeUtf8("\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::vector<char32_t>{0x20AC, 0x1F600}));
    // An overlong form or a surrogate gives one replacement for the whole sequence, while FF and a
    // stray 80 are each broken alone and give two. The literals are split before A and B because a
    // hex escape would otherwise swallow those letters as digits.
    struct Case {
        const char* text;
        std::vector<char32_t> expected;
    } broken[] = {{"\xC2", {0xFFFD}},                   // cut short at the end
                  {"\xC2" "A", {0xFFFD, U'A'}},         // continuation missing
                  {"\xC0\xAF", {0xFFFD}},               // overlong '/'
                  {"\xED\xA0\x80", {0xFFFD}},           // a surrogate
                  {"\xFF\x80" "B", {0xFFFD, 0xFFFD, U'B'}}};
    for (const Case& c : broken) EXPECT_EQ(device::decodeUtf8(c.text), c.expected) << c.text;
}

// Each test gets a new service and moves its time by hand through advance, so nothing waits.
// Results arrive through the callback given to show, while showing stays empty unless a test
// registers onShowing.
class Ads : public ::testing::Test {
protected:
    void show() {
        ads.show("rewardedVideo", [this](engine::ShowResult r) { results.push_back(r); });
    }
    device::DemoAds ads;
    std::vector<engine::ShowResult> results;
    std::vector<bool> showing;
};

// Checks at 0.9 s and 1.1 s bracket the one second, so float rounding at the exact moment cannot
// matter.
TEST_F(Ads, ReadyAboutOneSecondAfterInitialise) {
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.initialise("1234567", true);
    ads.advance(0.9f);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.advance(0.2f);
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
}

// The ad is still running at 4.9 s and over at 5.1 s. While it runs, the placement does not count
// as ready.
TEST_F(Ads, AShownAdFinishesAfterFiveSecondsAndReportsAtTheNextDelivery) {
    ads.onShowing([this](bool on) { showing.push_back(on); });
    ads.initialise("1234567", true);
    ads.advance(1.0f);
    show();
    EXPECT_TRUE(ads.showing());
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.advance(4.9f);
    ads.deliver();
    EXPECT_TRUE(results.empty());
    ads.advance(0.2f);
    EXPECT_FALSE(ads.showing());
    EXPECT_TRUE(results.empty());  // only delivery calls back, on the game thread
    ads.deliver();
    EXPECT_EQ(results, std::vector<engine::ShowResult>{engine::ShowResult::Finished});
    EXPECT_EQ(showing, (std::vector<bool>{true, false}));
}

// At 1.5 s the skip is ignored and the ad goes on. At 2.1 s the test releases a pointer on the
// skip button's centre instead of calling skip, so the button's place is checked too.
TEST_F(Ads, SkipWorksOnlyAfterTwoSeconds) {
    ads.initialise("1234567", false);
    ads.advance(1.0f);
    show();
    ads.advance(1.5f);
    ads.skip();
    EXPECT_TRUE(ads.showing());
    ads.advance(0.6f);
    const device::Canvas canvas = device::Canvas::forWindow(540, 960);
    const device::CanvasRect skip = device::DemoAds::skipButton(canvas);
    ads.pointerUp(canvas, skip.centreX(), skip.centreY());
    ads.deliver();
    EXPECT_EQ(results, std::vector<engine::ShowResult>{engine::ShowResult::Skipped});
}

// Without initialise the request is refused, yet the caller still gets an answer, and through
// deliver like the others.
TEST_F(Ads, ShowingWhenNotReadyFails) {
    show();
    ads.deliver();
    EXPECT_EQ(results, std::vector<engine::ShowResult>{engine::ShowResult::Failed});
}

}  // namespace

namespace {

TEST(Browser, OnlyWebAddressesAreHandedToTheSystem) {
    engine::Log log;
    log.setEcho(false);
    device::SdlBrowser browser(log);
    // Other schemes, an empty string, and a web address with a space in it, which the right scheme
    // alone does not save.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "", "ftp://x"}) {
        // Cleared for each address, so the single line found afterwards belongs to this one.
        log.clear();
        browser.open(bad);
        ASSERT_EQ(log.lines().size(), 1u) << bad;
        EXPECT_NE(log.lines()[0].text.find("not a web address"), std::string::npos) << bad;
    }
}

}  // namespace

namespace {

TEST(FramePacer, SleepsToTheRefreshAndStartsAgainAfterALateFrame) {
    using namespace std::chrono_literals;
    EXPECT_EQ(device::FramePacer(0).period(), device::FramePacer(60).period());  // unknown: 60 a second
    // The tolerance allows for the period being rounded to whole clock ticks.
    EXPECT_NEAR(std::chrono::duration<double>(device::FramePacer(144).period()).count(), 1.0 / 144, 1e-9);

    device::FramePacer pacer(50);  // a frame every 20 ms
    // Times are made up and passed in, so the test never sleeps.
    const auto t0 = device::FramePacer::Clock::time_point{} + 1s;
    // Each due time is the previous one plus 20 ms, not the presentation plus 20 ms: the frame
    // shown at 25 is followed by one due at 40, hence 15. At 65 the pacer is 5 ms late and keeps
    // its schedule; at 130 it is 30 ms late and restarts, so the next is due at 150 and the frame
    // at 135 sleeps 15.
    struct Step {
        std::chrono::milliseconds presentedAt, sleep;
    } steps[] = {
        {0ms, 20ms},    // the first frame: the next is due a period later
        {25ms, 15ms},   // drawn in 5 ms: sleeps the rest of the period
        {65ms, 0ms},    // took 25 ms: no sleep, and the schedule holds (next due at 60)
        {70ms, 10ms},   // back on it: due at 80
        {130ms, 0ms},   // far behind: no burst of frames to catch up...
        {135ms, 15ms},  // ...but a new schedule from 130
    };
    // One pacer takes all the steps in order, since each answer depends on the due time left by
    // the step before.
    for (const Step& s : steps)
        EXPECT_EQ(pacer.delayAfterFrame(t0 + s.presentedAt), s.sleep) << "presented at " << s.presentedAt.count();
}

}  // namespace
