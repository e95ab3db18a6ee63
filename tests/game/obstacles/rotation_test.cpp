// Timed rotations: stopObstacle turns for its start time, continousObstacle runs, halts and
// turns for good, both on their own timers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ObstacleScene.h"

namespace {

using namespace obstacletest;

// Six seconds outlast the longest case: 2 s of running and 1 s of halt still leave about three
// seconds in which to see that the turning never stops again.
constexpr int runFrames = 6 * framesPerSecond;

// Every frame's turn for all the named objects of one run.
std::vector<std::vector<float>> trace(Scene& s, const std::vector<std::string>& names) {
    // Each frame is measured against the pose of the frame before it, so turned[i][f] is what
    // object i turned in frame f + 1 alone, and one run of the scene serves every name.
    std::vector<std::vector<float>> turned(names.size());
    std::vector<Pose> before;
    for (const auto& n : names) before.push_back(s.pose(n));
    for (int f = 0; f < runFrames; ++f) {
        s.h.frames(1, frame);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Pose after = s.pose(names[i]);
            turned[i].push_back(turnedDegrees(before[i].rotation, after.rotation));
            before[i] = after;
        }
    }
    return turned;
}

// The smallest full step in these tests is half a degree, so a thousandth separates a real turn
// from float noise.
bool turning(float degrees) { return degrees > 1e-3f; }

TEST(ContinousObstacle, RunsForHalfItsStartTimeHaltsUntilBelowIntervalThenTurnsForGood) {
    struct Case {
        std::string name;
        float runSeconds;   // startTime / 2
        float haltSeconds;  // -intervalTime / 2, none when intervalTime >= 0
    };
    const std::vector<Case> cases = {
        {"Continous4m2", 2, 1},
        {"Continous2m1", 1, 0.5f},
        {"Continous4z", 2, 0},
        {"Continous3p5", 1.5f, 0},
    };
    Scene s("timers.json");
    ASSERT_TRUE(s.loaded);
    std::vector<std::string> names;
    for (const Case& c : cases) names.push_back(c.name);
    const auto turned = trace(s, names);

    const float twiceTheRate = 2 * 30 * frame;  // both passes turn: 1 degree a frame
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto& t = turned[i];
        // Rounded, not cut: 1.5 s at 60 frames a second must give 90 even if the float product
        // lands just below it.
        const int runFramesExpected = static_cast<int>(std::lround(c.runSeconds * framesPerSecond));
        const int haltFramesExpected = static_cast<int>(std::lround(c.haltSeconds * framesPerSecond));
        // The last frame of the run is left out, since the timer may expire between its two
        // passes.
        for (int f = 0; f < runFramesExpected - 1; ++f) EXPECT_NEAR(t[f], twiceTheRate, 1e-3f) << "frame " << f + 1;

        // The halt, in frames of missed turning; the frames where it begins and ends turn
        // in one of their two passes.
        float missed = 0;
        int still = 0;
        int firstStill = -1;
        for (int f = 0; f < runFrames; ++f) {
            // A still frame adds 1 and a frame with one pass adds 0.5, so a 60-frame halt entered
            // and left halfway, with 59 still frames between, sums to 60.
            missed += 1 - t[f] / twiceTheRate;
            if (turning(t[f])) continue;
            ++still;
            if (firstStill < 0) firstStill = f;
        }
        EXPECT_NEAR(missed, static_cast<float>(haltFramesExpected), 1.01f);
        // Cases without a halt may never set firstStill; the sum of missed turning has already
        // checked them.
        if (haltFramesExpected > 0) {
            EXPECT_NEAR(firstStill, runFramesExpected, 1);
            // One still stretch, then turning at twice the rate to the end.
            for (int f = firstStill; f < firstStill + still; ++f) EXPECT_FALSE(turning(t[f])) << "frame " << f + 1;
        }
        // Two frames of slack skip the edge of the halt: for a 2 s run and a 1 s halt the check
        // starts at index 182.
        for (int f = runFramesExpected + haltFramesExpected + 2; f < runFrames; ++f)
            EXPECT_NEAR(t[f], twiceTheRate, 1e-3f) << "frame " << f + 1;
    }
}

TEST(StopObstacle, TurnsForItsStartTimeAndAlwaysInTheFirstFrame) {
    struct Case {
        std::string name;
        int turningFrames;
    };
    const std::vector<Case> cases = {{"Stop1", 60}, {"Stop0", 1}, {"StopNegative", 1}};
    Scene s("timers.json");
    ASSERT_TRUE(s.loaded);
    std::vector<std::string> names;
    for (const Case& c : cases) names.push_back(c.name);
    const auto turned = trace(s, names);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& t = turned[i];
        int count = 0;
        for (int f = 0; f < runFrames; ++f) {
            if (!turning(t[f])) continue;
            ++count;
            EXPECT_NEAR(t[f], 30 * frame, 1e-3f);
            // f counts from zero, so this leaves one frame of slack for the timer: Stop1 may still
            // turn at index 60, its 61st frame.
            EXPECT_LE(f, cases[i].turningFrames) << "turned again after stopping";
        }
        // A start time of zero or less must give exactly one turning frame; only the 60-frame case
        // may be off by one.
        EXPECT_NEAR(count, cases[i].turningFrames, cases[i].turningFrames > 1 ? 1 : 0);
    }
}

TEST(StopObstacle, KeepsItsLastOrientation) {
    Scene s("timers.json");
    ASSERT_TRUE(s.loaded);
    // Two frames beyond the second, so that the possible extra turning frame is over before the
    // pose is taken.
    s.h.frames(framesPerSecond + 2, frame);
    const Pose stopped = s.pose("Stop1");
    s.h.frames(3 * framesPerSecond, frame);
    EXPECT_TRUE(samePose(s.pose("Stop1"), stopped));
    // One second at 30 degrees a second, with room for one extra step of half a degree.
    EXPECT_NEAR(turnedDegrees(engine::Quat{}, stopped.rotation), 30.0f, 30 * frame + 1e-3f);
}

}  // namespace
