// A course with one obstacle of each kind, run headless for 20 seconds while the ball falls
// past it at 20 units a second: every behaviour keeps moving its own way the whole time.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ObstacleScene.h"

namespace {

using namespace obstacletest;

constexpr int runFrames = 20 * framesPerSecond;
constexpr float ballStart = 30;
constexpr float ballSpeed = 20;

struct CourseTrace {
    std::map<std::string, std::vector<Pose>> poses;  // [0] before the first frame
    std::map<std::string, std::vector<bool>> drawn;
    std::map<std::string, std::vector<bool>> present;
};

CourseTrace runCourse(Scene& s) {
    const std::vector<std::string> moving = {"Spinner", "Stopper", "Turner", "Grower", "SliderX", "SliderY", "SliderZ"};
    CourseTrace run;
    for (const auto& name : moving) run.poses[name].push_back(s.pose(name));
    for (int f = 1; f <= runFrames; ++f) {
        s.object("Player").transform().setPosition({0, ballStart - ballSpeed * static_cast<float>(f) * frame, 0});
        s.h.frames(1, frame);
        for (const auto& name : moving) run.poses[name].push_back(s.pose(name));
        for (const char* name : {"Blinker", "Vanisher"}) run.drawn[name].push_back(s.drawn(name));
        for (const char* name : {"Leftover", "Deep"}) run.present[name].push_back(s.h.exists(name));
    }
    return run;
}

// Degrees turned in frame f (1-based).
float turnedIn(const std::vector<Pose>& poses, int f) {
    return turnedDegrees(poses[f - 1].rotation, poses[f].rotation);
}

class Course : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scene = new Scene("all.json");
        ASSERT_TRUE(scene->loaded);
        run = new CourseTrace(runCourse(*scene));
    }
    static void TearDownTestSuite() {
        delete run;
        delete scene;
    }
    static Scene* scene;
    static CourseTrace* run;
};
Scene* Course::scene = nullptr;
CourseTrace* Course::run = nullptr;

TEST_F(Course, RotatorsTurnForTheirTimes) {
    // Turning when the elapsed time t satisfies the test; frames within one frame of a
    // phase boundary are not judged.
    struct Case {
        std::string name;
        float degreesPerFrame;
        std::vector<float> boundaries;
        bool (*turning)(float t);
    };
    const Case cases[] = {
        {"Spinner", 30 * frame, {}, [](float) { return true; }},
        {"Stopper", 45 * frame, {3}, [](float t) { return t < 3; }},
        // Twice its rate for half its start time, still until the timer is below -2,
        // about one second more, then turning for good.
        {"Turner", 2 * 30 * frame, {2, 3}, [](float t) { return t < 2 || t > 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& poses = run->poses.at(c.name);
        int judged = 0;
        for (int f = 1; f <= runFrames; ++f) {
            bool boundary = false;
            for (float b : c.boundaries) boundary = boundary || nearTime(f, b);
            if (boundary) continue;
            const float t = static_cast<float>(f) * frame;
            EXPECT_NEAR(turnedIn(poses, f), c.turning(t) ? c.degreesPerFrame : 0.0f, 0.01f) << "frame " << f;
            ++judged;
        }
        EXPECT_GT(judged, runFrames - 10);
    }
}

TEST_F(Course, TheGrowerGrowsForTwoSecondsAndKeepsItsSize) {
    const auto& poses = run->poses.at("Grower");
    for (int f = 1; f < 2 * framesPerSecond - 1; ++f)
        EXPECT_NEAR(poses[f].scale.x, 1 + static_cast<float>(f) * frame, 1e-3f) << "frame " << f;
    const engine::Vec3 last = poses.back().scale;
    for (float axis : {last.x, last.y, last.z}) {
        EXPECT_GE(axis, 3 - 1e-3f);
        EXPECT_LE(axis, 3 + frame + 1e-3f);
    }
    EXPECT_EQ(poses[2 * framesPerSecond + 2].scale, last);
}

TEST_F(Course, SlidersTravelAtTheirSpeedAndTurnJustPastEachBound) {
    struct Case {
        std::string name;
        int axis;
        float minimal, limit, velocity;
        int turns;  // in 20 s, counted from the start at the middle going +
    };
    const Case cases[] = {
        {"SliderX", 0, -3, 3, 2, 7},
        {"SliderY", 1, -22, -18, 1, 5},
        {"SliderZ", 2, -1, 5, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& poses = run->poses.at(c.name);
        const float step = c.velocity * frame;
        int turns = 0;
        float lastStep = step;
        for (int f = 1; f <= runFrames; ++f) {
            const engine::Vec3 before = poses[f - 1].position;
            const engine::Vec3 after = poses[f].position;
            const float moved = after[c.axis] - before[c.axis];
            EXPECT_NEAR(std::fabs(moved), step, 1e-4f) << "frame " << f;
            for (int other = 0; other < 3; ++other) {
                if (other == c.axis) continue;
                EXPECT_EQ(after[other], before[other]);
            }
            EXPECT_GE(after[c.axis], c.minimal - step - 1e-4f);
            EXPECT_LE(after[c.axis], c.limit + step + 1e-4f);
            if ((moved > 0) != (lastStep > 0)) ++turns;
            lastStep = moved;
        }
        EXPECT_EQ(turns, c.turns);
    }
}

TEST_F(Course, BlinkerAlternatesEverySecondAndTheOneShotAppearsAfterThree) {
    const auto& blinker = run->drawn.at("Blinker");
    const auto& vanisher = run->drawn.at("Vanisher");
    for (int f = 1; f <= runFrames; ++f) {
        const float t = static_cast<float>(f) * frame;
        const float whole = std::round(t);
        if (!nearTime(f, whole)) {
            EXPECT_EQ(blinker[f - 1], static_cast<int>(std::floor(t)) % 2 == 0) << "frame " << f;
        }
        if (!nearTime(f, 3)) {
            EXPECT_EQ(vanisher[f - 1], t > 3) << "frame " << f;
        }
    }
}

TEST_F(Course, LeftBehindObstaclesGoOnceTheBallIsMoreThanTwoUnitsBelow) {
    // Leftover sits at 25: it goes when the ball drops below 23, after 0.35 s (frame 21);
    // Deep sits at -100: the ball passes -102 after 6.6 s (frame 396).
    struct Case {
        std::string name;
        int lastFrameBefore;
    };
    for (const Case& c : {Case{"Leftover", 21}, Case{"Deep", 396}}) {
        SCOPED_TRACE(c.name);
        const auto& present = run->present.at(c.name);
        for (int f = 1; f <= runFrames; ++f) {
            if (f >= c.lastFrameBefore - 1 && f <= c.lastFrameBefore + 1) continue;
            EXPECT_EQ(present[f - 1], f < c.lastFrameBefore) << "frame " << f;
        }
    }
}

}  // namespace
