// invisibleObstacle: the blink table in its order with the reload that adds twice
// invisibleTime, the one-shot change that rewrites the renderer every frame, the tag test
// and the per-instance pause.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ObstacleScene.h"
#include "engine/render/MeshRenderer.h"
#include "game/obstacles/invisibleObstacle.h"

namespace {

using namespace obstacletest;

constexpr float runSeconds = 10;

// Times t = 2k + offset for k = 0, 1, ... within the run.
std::vector<float> every2s(float offset) {
    std::vector<float> times;
    for (float t = offset; t <= runSeconds + 1; t += 2) times.push_back(t);
    return times;
}

std::vector<float> wholeSeconds() {
    std::vector<float> times;
    for (int t = 1; t <= runSeconds + 1; ++t) times.push_back(static_cast<float>(t));
    return times;
}

std::vector<float> joined(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Blink, EachModeDrawsAsItsTimerSaysOverSeveralPeriods) {
    struct Case {
        std::string name;
        std::function<bool(float)> drawnAt;  // at elapsed time t
        std::vector<float> edges;            // frames within one frame of these are not judged
    };
    const std::vector<Case> cases = {
        // Shown for 1 s, hidden for 1 s, period 2 s.
        {"ShownFirst", [](float t) { return static_cast<int>(std::floor(t)) % 2 == 0; }, wholeSeconds()},
        {"HiddenFirst", [](float t) { return static_cast<int>(std::floor(t)) % 2 == 1; }, wholeSeconds()},
        // alternateTime -0.5: shown 1 s, then hidden 0.5 s and shown 1.5 s in every cycle.
        {"Uneven", [](float t) { return t < 1 || std::fmod(t - 1, 2.0f) > 0.5f; },
         joined(every2s(1), every2s(1.5f))},
        // alternateTime above 0: no second state, only the frame of each reload is hidden.
        {"NoSecondState", [](float) { return true; }, every2s(0.5f)},
        {"OnceHidden", [](float t) { return t > 3; }, {3}},
        {"OnceShown", [](float t) { return t < 3; }, {3}},
        // Only objects tagged "Obstacle" blink: these keep the drawing the scene gave them.
        {"NotAnObstacle", [](float) { return false; }, {}},
        {"WallOnce", [](float) { return true; }, {}},
    };
    // 0.03 s does not divide the phases: the reload must carry the overshoot, or the blink
    // drifts by up to a frame per cycle.
    for (float dt : {frame, 0.03f}) {
        Scene s("blink.json");
        ASSERT_TRUE(s.loaded);
        const int frames = static_cast<int>(runSeconds / dt);
        std::vector<int> hiddenFrames(cases.size(), 0);
        for (int f = 1; f <= frames; ++f) {
            s.h.frames(1, dt);
            const float t = static_cast<float>(f) * dt;
            for (std::size_t i = 0; i < cases.size(); ++i) {
                const Case& c = cases[i];
                const bool drawn = s.drawn(c.name);
                if (!drawn) ++hiddenFrames[i];
                bool edge = false;
                for (float e : c.edges) edge = edge || std::fabs(t - e) <= dt * 1.01f;
                if (edge) continue;
                EXPECT_EQ(drawn, c.drawnAt(t)) << c.name << " dt " << dt << " frame " << f;
            }
        }
        // One hidden frame per reload, at 0.5 s and every 2 s after.
        EXPECT_EQ(hiddenFrames[3], 5) << "dt " << dt;
    }
}

TEST(Blink, TheOneShotRewritesTheRendererEveryFrame) {
    struct Case {
        float at;      // seconds into the scene
        bool drawn;    // what the obstacle shows then
    };
    Scene s("blink.json");
    ASSERT_TRUE(s.loaded);
    auto* renderer = s.object("OnceHidden").find<engine::MeshRenderer>();
    float elapsed = 0;
    for (const Case& c : {Case{1, false}, Case{2.5f, false}, Case{4, true}, Case{9, true}}) {
        SCOPED_TRACE(c.at);
        const int frames = static_cast<int>(std::lround((c.at - elapsed) * framesPerSecond));
        s.h.frames(frames, frame);
        elapsed = c.at;
        EXPECT_EQ(renderer->enabled(), c.drawn);
        renderer->setEnabled(!c.drawn);
        s.h.frames(1, frame);
        EXPECT_EQ(renderer->enabled(), c.drawn);
    }
}

TEST(Blink, PausingOneBlinkerFreezesOnlyItsTimerAndDrawing) {
    Scene s("blink.json");
    ASSERT_TRUE(s.loaded);
    const int half = framesPerSecond / 2;
    s.h.frames(half, frame);
    auto& paused = s.component<game::invisibleObstacle>("ShownFirst");
    ASSERT_TRUE(s.action("ShownFirst", "invisibleObstacle", "PausedOn"));
    const float timer = paused.currentTime;

    // Across the one-second mark the others change, the paused one does not.
    s.h.frames(framesPerSecond, frame);
    EXPECT_TRUE(s.drawn("ShownFirst"));
    EXPECT_EQ(paused.currentTime, timer);
    EXPECT_TRUE(s.drawn("HiddenFirst"));
    EXPECT_FALSE(s.drawn("Uneven"));

    // Resumed at 1.5 s with half a second left on its timer: shown until about 2 s.
    ASSERT_TRUE(s.action("ShownFirst", "invisibleObstacle", "PausedOff"));
    s.h.frames(half - 3, frame);
    EXPECT_TRUE(s.drawn("ShownFirst"));
    s.h.frames(6, frame);
    EXPECT_FALSE(s.drawn("ShownFirst"));
}

TEST(Blink, AnObstacleWithoutAMeshLogsAndTheOthersGoOn) {
    Scene s("blink_no_mesh.json");
    ASSERT_TRUE(s.loaded);
    s.h.frames(framesPerSecond + 10, frame);
    EXPECT_TRUE(s.h.log().contains("invisibleObstacle.eachFrame: object " + std::to_string(s.h.object("Meshless").sceneId()) +
                                   " (\"Meshless\"): use of an empty reference"));
    EXPECT_FALSE(s.drawn("ShownFirst"));

    // The reload row hides before it reloads, so the failed hide leaves the timer falling.
    s.h.frames(framesPerSecond * 3 / 2 - 10, frame);
    EXPECT_NEAR(s.component<game::invisibleObstacle>("Meshless").currentTime, 1 - 2.5f, 1e-3f);
    EXPECT_TRUE(s.drawn("ShownFirst"));
}

}  // namespace
