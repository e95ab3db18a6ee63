// The runtime's lifecycle, frame order, destroys, scene loads and error containment,
// observed through a probe component that records every hook it gets.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "support/Harness.h"

namespace {

std::vector<std::string> calls;

class probe : public engine::Component {
public:
    std::string label = "?";
    engine::Ref<engine::GameObject> target;
    bool throwEachFrame = false;

    void onWake() override { calls.push_back(label + ".wake"); }
    void onStart() override { calls.push_back(label + ".start"); }
    void eachFrame() override {
        calls.push_back(label + ".frame");
        if (throwEachFrame) {
            target->setActive(true);  // throws: the handle is empty
            calls.push_back(label + ".after-throw");
        }
    }
    void onQuit() override { calls.push_back(label + ".quit"); }
    void Show() { target->setActive(true); }
    void Kill() { runtime().destroy(*target); }
    void Keep() { runtime().keepAcrossLoads(gameObject()); }
    void Load() { runtime().loadScene("Second"); }

    static const engine::ClassInfo& classInfo() {
        static const auto info = engine::ClassBuilder<probe>("probe")
                                     .field("label", &probe::label)
                                     .field("target", &probe::target)
                                     .field("throwEachFrame", &probe::throwEachFrame)
                                     .action("Show", &probe::Show)
                                     .action("Kill", &probe::Kill)
                                     .action("Keep", &probe::Keep)
                                     .action("Load", &probe::Load)
                                     .build();
        return info;
    }
};

std::string probeObject(int id, const std::string& label, const std::string& extra = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + label + R"(", )" + extra +
           R"("components": [{"class": "probe", "fields": {"label": ")" + label + R"("}}]})";
}

std::string scene(const std::string& objects) { return R"({"format": 1, "objects": [)" + objects + "]}"; }

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        h.addClass(probe::classInfo());
    }
    std::vector<std::string> take() {
        auto out = calls;
        calls.clear();
        return out;
    }
    support::Harness h;
};

using Calls = std::vector<std::string>;

TEST_F(RuntimeTest, EveryWakeOfTheSceneRunsBeforeAnyStartAndStartsBeforeTheFirstFrame) {
    h.addSceneText("S", scene(probeObject(1, "a") + "," + probeObject(2, "b") + "," +
                              probeObject(3, "hidden", R"("active": false,)")));
    ASSERT_TRUE(h.load("S"));
    EXPECT_EQ(take(), (Calls{"a.wake", "b.wake"}));
    h.frames(1);
    EXPECT_EQ(take(), (Calls{"a.start", "b.start", "a.frame", "b.frame"}));
}

TEST_F(RuntimeTest, AnObjectActivatedLaterWakesAtOnceAndStartsBeforeItsNextFrame) {
    h.addSceneText("S", scene(R"({"id": 1, "name": "a", "components": [{"class": "probe", "fields":
        {"label": "a", "target": {"object": 2}}}]},)" +
                              probeObject(2, "late", R"("active": false,)")));
    ASSERT_TRUE(h.load("S"));
    h.frames(1);
    take();
    h.runtime().callAction(*h.object("a").find<probe>(), "Show");
    EXPECT_EQ(take(), (Calls{"late.wake"}));
    h.frames(1);
    EXPECT_EQ(take(), (Calls{"late.start", "a.frame", "late.frame"}));
}

TEST_F(RuntimeTest, ADestroyTakesEffectAfterTheFramesHooks) {
    h.addSceneText("S", scene(R"({"id": 1, "name": "a", "components": [{"class": "probe", "fields":
        {"label": "a", "target": {"object": 2}}}]},)" + probeObject(2, "b")));
    ASSERT_TRUE(h.load("S"));
    h.frames(1);
    auto handle = h.object("b").ref();
    h.runtime().callAction(*h.object("a").find<probe>(), "Kill");
    EXPECT_TRUE(handle);  // still there until the next destroy point
    EXPECT_TRUE(h.runtime().findActive("b"));
    h.frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(h.runtime().findActive("b"));
}

TEST_F(RuntimeTest, AKeptObjectSurvivesASceneLoadAndTheRestIsGone) {
    h.addSceneText("S", scene(probeObject(1, "kept") + "," + probeObject(2, "gone") + "," +
                              probeObject(3, "child", R"("parent": 1,)")));
    h.addSceneText("Second", scene(probeObject(1, "new")));
    ASSERT_TRUE(h.load("S"));
    h.runtime().callAction(*h.object("kept").find<probe>(), "Keep");
    h.runtime().callAction(*h.object("kept").find<probe>(), "Load");
    h.frames(1);
    EXPECT_EQ(h.runtime().activeSceneName(), "Second");
    EXPECT_TRUE(h.exists("kept"));
    EXPECT_TRUE(h.exists("child"));
    EXPECT_FALSE(h.exists("gone"));
    EXPECT_TRUE(h.exists("new"));
    take();
    h.frames(1);
    EXPECT_EQ(take(), (Calls{"new.start", "kept.frame", "child.frame", "new.frame"}));
}

TEST_F(RuntimeTest, AnEmptyHandleEndsThatHookCallOnlyAndIsLoggedOnceWithClassAndHook) {
    h.addSceneText("S", scene(R"({"id": 1, "name": "a", "components": [{"class": "probe", "fields":
        {"label": "a", "throwEachFrame": true}}]},)" + probeObject(2, "b")));
    ASSERT_TRUE(h.load("S"));
    h.frames(2);
    EXPECT_EQ(take(), (Calls{"a.wake", "b.wake", "a.start", "b.start", "a.frame", "b.frame", "a.frame", "b.frame"}));
    EXPECT_EQ(h.log().count("probe.eachFrame: use of an empty reference"), 1u);
}

TEST_F(RuntimeTest, LookupsByNameAndTagAreExactAndSeeOnlyActiveObjects) {
    h.addSceneText("S", scene(R"({"id": 1, "name": "Player", "tag": "Player"},
        {"id": 2, "name": "player", "tag": "player"},
        {"id": 3, "name": "Wall 1", "tag": "Wall 1", "active": false},
        {"id": 4, "name": "Wall1", "tag": "Wall 1"})"));
    ASSERT_TRUE(h.load("S"));
    EXPECT_EQ(h.runtime().countActiveWithTag("Player"), 1u);
    EXPECT_EQ(h.runtime().countActiveWithTag("Wall 1"), 1u);
    EXPECT_EQ(h.runtime().countActiveWithTag("Wall1"), 0u);
    EXPECT_EQ(&*h.runtime().findActive("Player"), &h.object("Player"));
    EXPECT_FALSE(h.runtime().findActive("Wall 1"));
    EXPECT_FALSE(h.runtime().findActive("PLAYER"));
}

TEST_F(RuntimeTest, ButtonsCallTheirBindingsInOrderAtTheNextFrame) {
    h.addSceneText("S", scene(R"({"id": 1, "name": "a", "components": [{"class": "probe", "fields":
        {"label": "a", "target": {"object": 3}}}]},
        {"id": 2, "name": "Button", "button": {"onPress": [
            {"object": 1, "class": "probe", "action": "Show"},
            {"object": 1, "class": "probe", "action": "Kill"}]}},
        {"id": 3, "name": "panel", "active": false})"));
    ASSERT_TRUE(h.load("S"));
    h.press("Button");
    EXPECT_FALSE(h.object("panel").activeSelf());
    h.frames(1);
    EXPECT_FALSE(h.exists("panel"));  // shown, then destroyed at the end of the frame
}

TEST_F(RuntimeTest, QuitReachesEveryWokenComponent) {
    h.addSceneText("S", scene(probeObject(1, "a") + "," + probeObject(2, "asleep", R"("active": false,)")));
    ASSERT_TRUE(h.load("S"));
    take();
    h.quit();
    EXPECT_EQ(take(), (Calls{"a.quit"}));
}

TEST_F(RuntimeTest, PhysicsStepsAreFixedAndAtMostFiveAFrame) {
    h.addSceneText("S", scene(probeObject(1, "a")));
    ASSERT_TRUE(h.load("S"));
    const struct { float dt; int steps; } cases[] = {{0.02f, 1}, {0.04f, 2}, {0.1f, 5}, {0.5f, 5}};
    for (const auto& c : cases) {
        h.frames(1, c.dt);
        EXPECT_EQ(h.runtime().lastPhysicsSteps(), c.steps) << c.dt;
    }
}

}  // namespace
