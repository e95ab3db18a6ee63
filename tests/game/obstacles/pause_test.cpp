// The class-wide pause switches of the seven moving classes: one instance's PausedOn halts
// its whole class and no other, the switch outlives a scene load, and any instance that
// wakes clears it for its class.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ObstacleScene.h"

namespace {

using namespace obstacletest;

struct Kind {
    std::string prefix;  // objects "<prefix> A" and "<prefix> B" carry the class
    std::string cls;
    bool* pause;
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"Spinner", "rotateObstacles", &game::rotateObstacles::pause},
        {"Stopper", "stopObstacle", &game::stopObstacle::pause},
        {"Turner", "continousObstacle", &game::continousObstacle::pause},
        {"Grower", "scaleObstacle", &game::scaleObstacle::pause},
        {"SliderX", "xpositionObstacle", &game::xpositionObstacle::pause},
        {"SliderY", "ypositionObstacle", &game::ypositionObstacle::pause},
        {"SliderZ", "zpositionObstacle", &game::zpositionObstacle::pause},
    };
    return all;
}

// Which of the course's fourteen obstacles moved during the given frames.
std::map<std::string, bool> movedDuring(Scene& s, int frames) {
    std::map<std::string, Pose> before;
    for (const Kind& k : kinds())
        for (const char* suffix : {" A", " B"}) before[k.prefix + suffix] = s.pose(k.prefix + suffix);
    s.h.frames(frames, frame);
    std::map<std::string, bool> moved;
    for (const auto& [name, pose] : before) moved[name] = !samePose(pose, s.pose(name));
    return moved;
}

void expectOnlyStill(const std::map<std::string, bool>& moved, const std::string& stillPrefix) {
    for (const auto& [name, didMove] : moved) {
        const bool ofStillClass = name.rfind(stillPrefix + " ", 0) == 0;
        EXPECT_EQ(didMove, !ofStillClass) << name;
    }
}

TEST(ClassPause, PausedOnOneInstanceHaltsItsWholeClassAndNoOther) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.cls);
        Scene s("pause.json");
        ASSERT_TRUE(s.loaded);
        s.h.frames(2, frame);
        ASSERT_TRUE(s.action(k.prefix + " A", k.cls, "PausedOn"));
        EXPECT_TRUE(*k.pause);
        expectOnlyStill(movedDuring(s, 30), k.prefix);

        // Either instance's PausedOff releases both.
        ASSERT_TRUE(s.action(k.prefix + " B", k.cls, "PausedOff"));
        expectOnlyStill(movedDuring(s, 1), "none");
    }
}

TEST(ClassPause, TheScenesButtonsActOnTheClassFromTheNextFrame) {
    Scene s("pause.json");
    ASSERT_TRUE(s.loaded);
    s.h.frames(1, frame);
    s.h.press("PauseSpinners");
    expectOnlyStill(movedDuring(s, 1), "Spinner");
    s.h.press("ResumeSpinners");
    expectOnlyStill(movedDuring(s, 1), "none");
}

TEST(ClassPause, AnInstanceThatWakesLaterClearsItsClassSwitch) {
    Scene s("pause.json");
    ASSERT_TRUE(s.loaded);
    s.h.frames(1, frame);
    ASSERT_TRUE(s.action("Spinner A", "rotateObstacles", "PausedOn"));
    expectOnlyStill(movedDuring(s, 5), "Spinner");
    s.object("Late Spinner").setActive(true);
    EXPECT_FALSE(game::rotateObstacles::pause);
    expectOnlyStill(movedDuring(s, 1), "none");
}

TEST(ClassPause, APausedTimerNeitherRunsNorCatchesUp) {
    // Stop1 turns for 1 s. Paused after half a second for two seconds, it still has half a
    // second of turning left.
    Scene s("timers.json");
    ASSERT_TRUE(s.loaded);
    const int half = framesPerSecond / 2;
    s.h.frames(half, frame);
    ASSERT_TRUE(s.action("Stop1", "stopObstacle", "PausedOn"));
    const Pose paused = s.pose("Stop1");
    s.h.frames(2 * framesPerSecond, frame);
    EXPECT_TRUE(samePose(s.pose("Stop1"), paused));
    ASSERT_TRUE(s.action("Stop1", "stopObstacle", "PausedOff"));
    int turning = 0;
    for (int f = 0; f < 2 * framesPerSecond; ++f) {
        const Pose before = s.pose("Stop1");
        s.h.frames(1, frame);
        if (!samePose(before, s.pose("Stop1"))) ++turning;
    }
    EXPECT_NEAR(turning, half, 1);
}

TEST(ClassPause, ASwitchOutlivesASceneLoadUntilAnInstanceOfItsClassWakes) {
    Scene s("pause.json");
    ASSERT_TRUE(s.loaded);
    s.h.addSceneFile("Pause Next", "obstacles/pause_next.json");
    s.h.frames(1, frame);
    for (const Kind& k : kinds()) ASSERT_TRUE(s.action(k.prefix + " A", k.cls, "PausedOn"));

    s.h.runtime().loadScene("Pause Next");
    s.h.frames(1, frame);
    ASSERT_EQ(s.h.runtime().activeSceneName(), "Pause Next");
    // The class with an instance in the new scene runs from its first frame...
    const Pose first = s.pose("Next Spinner");
    s.h.frames(1, frame);
    EXPECT_FALSE(samePose(first, s.pose("Next Spinner")));
    // ...the others keep their switches, until one of their instances wakes.
    for (const Kind& k : kinds()) EXPECT_EQ(*k.pause, k.cls != "rotateObstacles") << k.cls;
    s.object("Late Slider").setActive(true);
    EXPECT_FALSE(game::xpositionObstacle::pause);
    const Pose slider = s.pose("Late Slider");
    s.h.frames(1, frame);
    EXPECT_NEAR(s.pose("Late Slider").position.x, slider.position.x + frame, 1e-5f);
    for (const Kind& k : kinds())
        EXPECT_EQ(*k.pause, k.cls != "rotateObstacles" && k.cls != "xpositionObstacle") << k.cls;

    // Back on the course, every class has instances again.
    ASSERT_TRUE(s.h.load("Obstacles"));
    for (const Kind& k : kinds()) EXPECT_FALSE(*k.pause) << k.cls;
    s.h.frames(1, frame);
    expectOnlyStill(movedDuring(s, 1), "none");
}

}  // namespace
