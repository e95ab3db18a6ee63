// The runtime's lifecycle, frame order, destroys, scene loads and error containment,
// observed through a probe component that records every hook it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "support/Harness.h"

namespace {

// These tests script a runtime through scene text and check which hooks ran, and often in what
// order. A probe appends a line to this shared list for a hook and then carries out the command
// its field holds for that hook, so a scene can hide, show, keep or destroy objects in the middle
// of a load, a step or a frame. The probe's named actions make the same kinds of change from
// outside a hook, between frames. take() returns the list and empties it, so an expectation starts
// where the last take or clear left off. Other tests check world poses, the lookup version and, at
// compile time, what components can reach.
std::vector<std::string> calls;

// Records every hook it gets as "label.hook"; the string fields name what it does on that
// hook to itself or to `target`: "hideSelf", "hideTarget", "showTarget", "keepSelf",
// "destroyTarget", "look" (records whether the target is active and found by name and tag)
// or "useEmpty" (uses the empty handle `missing`, which throws).
class probe : public engine::Component {
public:
    // Shows up in the log as "?.wake" and the like if a scene forgets to set a label.
    std::string label = "?";
    // Scene text fills this with {"object": id}, using the ids of the same scene; the commands and
    // actions that use it need it set.
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> missing;
    // One command for each hook. Empty means that the hook is recorded and does nothing more,
    // except for steps, which are then not recorded either.
    std::string wake, start, frame, step, contact;

    void onWake() override { hook("wake", wake); }
    void onStart() override { hook("start", start); }
    void eachFrame() override { hook("frame", frame); }
    void eachPhysicsStep() override {
        // A word that hook() does not know, such as "record", is enough to have steps logged
        // without any effect.
        if (!step.empty()) hook("step", step);  // steps are recorded only where a test asks
    }
    void onContact(engine::GameObject&) override { hook("contact", contact); }
    // Shares the contact field, so one scene text can serve for a solid floor and for a trigger.
    void onTriggerEntry(engine::GameObject&) override { hook("trigger", contact); }
    void onQuit() override { hook("quit", ""); }
    void Show() { target->setActive(true); }
    void Hide() { target->setActive(false); }
    // This asks for the destroy; the target stays usable until the runtime reaches its destroy
    // point.
    void Kill() { runtime().destroy(*target); }
    void Keep() { runtime().keepAcrossLoads(gameObject()); }
    // The scene "Second" must have been added to the harness by the test, and the change happens
    // during a later frame.
    void Load() { runtime().loadScene("Second"); }

    static const engine::ClassInfo& classInfo() {
        // Fields and actions are bound to the names that scene text, button bindings and
        // callAction use, so a renamed member must keep its string or the scenes must change with
        // it.
        static const auto info = engine::ClassBuilder<probe>("probe")
                                     .field("label", &probe::label)
                                     .field("target", &probe::target)
                                     .field("missing", &probe::missing)
                                     .field("wake", &probe::wake)
                                     .field("start", &probe::start)
                                     .field("frame", &probe::frame)
                                     .field("step", &probe::step)
                                     .field("contact", &probe::contact)
                                     .action("Show", &probe::Show)
                                     .action("Hide", &probe::Hide)
                                     .action("Kill", &probe::Kill)
                                     .action("Keep", &probe::Keep)
                                     .action("Load", &probe::Load)
                                     .build();
        return info;
    }

private:
    void hook(const std::string& name, const std::string& what) {
        // Recorded before the command runs, so a call that then throws is still in the list, and
        // wakes set off by showing the target come after the hook that caused them.
        calls.push_back(label + "." + name);
        if (what == "hideSelf") gameObject().setActive(false);
        if (what == "hideTarget") target->setActive(false);
        if (what == "showTarget") target->setActive(true);
        if (what == "keepSelf") runtime().keepAcrossLoads(gameObject());
        if (what == "destroyTarget") runtime().destroy(*target);
        if (what == "useEmpty") missing->setActive(true);
        if (what == "look") {
            // All three views must agree: the active state, the lookup by name and the count by
            // tag. probeObject gives an object the same name and tag, so both lookups search for
            // the label.
            const bool seen = target->activeInHierarchy() && runtime().findActive(target->name()) &&
                              runtime().countActiveWithTag(target->tag()) > 0;
            // Gives lines such as "P.sees-C", or "P.misses-C" if any one of the three checks
            // fails.
            calls.push_back(label + (seen ? ".sees-" : ".misses-") + target->name());
        }
    }
};

// An object named after its probe's label; `extra` adds keys of the object, `fields` of the probe.
std::string probeObject(int id, const std::string& label, const std::string& extra = "", const std::string& fields = "") {
    // The two optional parts join differently: extra stands before another key and must end with
    // its own comma, as in "active": false, while fields gets its comma here and must not bring
    // one.
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + label + R"(", "tag": ")" + label + R"(", )" + extra +
           R"("components": [{"class": "probe", "fields": {"label": ")" + label + R"(")" +
           (fields.empty() ? "" : ", " + fields) + "}}]}";
}

// Takes objects already joined by commas, so the callers place the separators.
std::string scene(const std::string& objects) { return R"({"format": 1, "objects": [)" + objects + "]}"; }

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is global, so calls from an earlier test would otherwise turn up in this one.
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
using support::Harness;

TEST_F(RuntimeTest, EveryWakeOfTheSceneRunsBeforeAnyStartAndStartsBeforeTheFirstFrame) {
    h.addSceneText("S", scene(probeObject(1, "a") + "," + probeObject(2, "b") + "," +
                              probeObject(3, "hidden", R"("active": false,)")));
    ASSERT_TRUE(h.load("S"));
    // Loading alone wakes the active objects; starts wait for the first frame. The hidden object
    // appears in neither list.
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
    // The wake has already happened when the action returns, with no frame in between.
    EXPECT_EQ(take(), (Calls{"late.wake"}));
    h.frames(1);
    // The late start comes ahead of a.frame as well, so pending starts are run before any frame
    // hook, not just before the object's own.
    EXPECT_EQ(take(), (Calls{"late.start", "a.frame", "late.frame"}));
}

TEST_F(RuntimeTest, ADestroyTakesEffectAfterTheFramesHooks) {
    h.addSceneText("S", scene(R"({"id": 1, "name": "a", "components": [{"class": "probe", "fields":
        {"label": "a", "target": {"object": 2}}}]},)" + probeObject(2, "b")));
    ASSERT_TRUE(h.load("S"));
    h.frames(1);
    // The handle is taken while the object exists and is tested as a bool, turning false when the
    // object goes.
    auto handle = h.object("b").ref();
    h.runtime().callAction(*h.object("a").find<probe>(), "Kill");
    EXPECT_TRUE(handle);  // still there until the next destroy point
    EXPECT_TRUE(h.runtime().findActive("b"));
    // The frame carries the runtime to its destroy point, after which neither the handle nor the
    // lookup finds b.
    h.frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(h.runtime().findActive("b"));
}

TEST_F(RuntimeTest, AKeptObjectSurvivesASceneLoadAndTheRestIsGone) {
    h.addSceneText("S", scene(probeObject(1, "kept") + "," + probeObject(2, "gone") + "," +
                              probeObject(3, "child", R"("parent": 1,)")));
    // The new object reuses id 1, which the kept object had in the first scene: ids link objects
    // within one scene text.
    h.addSceneText("Second", scene(probeObject(1, "new")));
    ASSERT_TRUE(h.load("S"));
    // Keep is called on the parent alone, and the child is expected to survive with it.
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
    // The new object woke during the loading frame but starts in this one. The kept objects do not
    // start again, and their frame hooks come before those of the new scene.
    EXPECT_EQ(take(), (Calls{"new.start", "kept.frame", "child.frame", "new.frame"}));
}

TEST_F(RuntimeTest, AFailingHookEndsThatCallOnlyAndIsLoggedOnceNamingObjectAndField) {
    h.addSceneText("S", scene(probeObject(1, "a", "", R"("frame": "useEmpty")") + "," + probeObject(2, "b")));
    ASSERT_TRUE(h.load("S"));
    h.frames(2);
    // The failing hook is called again in the second frame, and b gets its hook after it both
    // times.
    EXPECT_EQ(take(), (Calls{"a.wake", "b.wake", "a.start", "b.start", "a.frame", "b.frame", "a.frame", "b.frame"}));
    // The line names the object by its id in the scene file and its name.
    const std::string line = "probe.eachFrame: object 1 (\"a\"): field \"missing\": use of an empty reference";
    // Two failures with the same text must leave one line in the log.
    EXPECT_EQ(h.log().count(line), 1u);
    EXPECT_NE(h.object("a").id(), h.object("b").id());
}

TEST_F(RuntimeTest, LookupsByNameAndTagAreExactAndSeeOnlyActiveObjects) {
    h.addSceneText("S", scene(R"({"id": 1, "name": "Player", "tag": "Player"},
        {"id": 2, "name": "player", "tag": "player"},
        {"id": 3, "name": "Wall 1", "tag": "Wall 1", "active": false},
        {"id": 4, "name": "Wall1", "tag": "Wall 1"})"));
    ASSERT_TRUE(h.load("S"));
    EXPECT_EQ(h.runtime().countActiveWithTag("Player"), 1u);
    // Objects 3 and 4 both carry this tag, but 3 is inactive, so one is counted. "Wall1" below is
    // the name of object 4 and nobody's tag, hence 0.
    EXPECT_EQ(h.runtime().countActiveWithTag("Wall 1"), 1u);
    EXPECT_EQ(h.runtime().countActiveWithTag("Wall1"), 0u);
    // Compares addresses, which proves that it is this very object and not one whose name differs
    // in case.
    EXPECT_EQ(&*h.runtime().findActive("Player"), &h.object("Player"));
    // The only object with this exact name is inactive, and the active "Wall1" must not be taken
    // for it.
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
    // The press has only been noted so far; the panel stays hidden until the next frame runs the
    // bindings.
    EXPECT_FALSE(h.object("panel").activeSelf());
    h.frames(1);
    EXPECT_FALSE(h.exists("panel"));  // shown, then destroyed at the end of the frame
}

TEST_F(RuntimeTest, QuitReachesOnlyWokenComponentsOfObjectsActiveInTheHierarchy) {
    h.addSceneText("S", scene(probeObject(1, "a") + "," + probeObject(2, "asleep", R"("active": false,)") + "," +
                              probeObject(3, "parent", "", R"("target": {"object": 3})") + "," +
                              probeObject(4, "child", R"("parent": 3,)")));
    ASSERT_TRUE(h.load("S"));
    // The parent's target is the parent itself, so this hides it and, through it, the child,
    // although both have woken.
    h.runtime().callAction(*h.object("parent").find<probe>(), "Hide");  // woken, then hidden
    take();
    h.quit();
    // The sleeper never woke, and parent and child are inactive in the hierarchy, so a alone hears
    // of the quit.
    EXPECT_EQ(take(), (Calls{"a.quit"}));
}

TEST_F(RuntimeTest, PhysicsStepsAreFixedAndAtMostFiveAFrame) {
    h.addSceneText("S", scene(probeObject(1, "a")));
    ASSERT_TRUE(h.load("S"));
    // The first three times are whole multiples of the 0.02 step, so no remainder leaks into the
    // next case on the same runtime. Half a second would hold 25 steps and is cut to 5.
    const struct { float dt; int steps; } cases[] = {{0.02f, 1}, {0.04f, 2}, {0.1f, 5}, {0.5f, 5}};
    for (const auto& c : cases) {
        h.frames(1, c.dt);
        EXPECT_EQ(h.runtime().lastPhysicsSteps(), c.steps) << c.dt;
    }
}


// For tests where the order and any other calls do not matter; the text must match in full, as in
// "P.wake".
bool has(const Calls& calls, const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

// The subtree a -> P -> {A, B -> C}; P is shown at load or later by a's Show.
std::string family(bool shownLater, const std::string& pWake, const std::string& aWake) {
    // The object a merely targets P and is not its parent, so it stays active whatever happens to
    // P. The other target is A's, aimed at its sibling B, and an empty wake command does nothing.
    return scene(probeObject(1, "a", "", R"("target": {"object": 2})") + "," +
                 probeObject(2, "P", shownLater ? R"("active": false,)" : "", R"("wake": ")" + pWake + R"(")") + "," +
                 probeObject(3, "A", R"("parent": 2,)", R"("target": {"object": 4}, "wake": ")" + aWake + R"(")") + "," +
                 probeObject(4, "B", R"("parent": 2,)") + "," + probeObject(5, "C", R"("parent": 4,)"));
}

TEST_F(RuntimeTest, AShownSubtreeIsActiveAndFoundByNameAndTagBeforeAnyOfItsWakes) {
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "shown later" : "active at load");
        // A harness of its own for each round, so that no object of the first round is around in
        // the second.
        support::Harness fresh;
        fresh.addClass(probe::classInfo());
        // The target is C, the deepest object, so seeing it from P means that the whole chain
        // below P is already active.
        const std::string look = R"("target": {"object": 5}, "wake": "look")";
        fresh.addSceneText("S", scene(probeObject(1, "a", "", R"("target": {"object": 2})") + "," +
                                      probeObject(2, "P", later ? R"("active": false,)" : "", look) + "," +
                                      probeObject(3, "A", R"("parent": 2,)", look) + "," +
                                      probeObject(5, "C", R"("parent": 3,)")));
        ASSERT_TRUE(fresh.load("S"));
        if (later) fresh.runtime().callAction(*fresh.object("a").find<probe>(), "Show");
        const Calls got = take();
        // C is two levels below P. If objects were activated one at a time, each just before its
        // own wake, P would log "P.misses-C" instead.
        EXPECT_TRUE(has(got, "P.sees-C"));
        EXPECT_TRUE(has(got, "A.sees-C"));
    }
}

TEST_F(RuntimeTest, WhatAWakeDoesToTheHierarchyDecidesWhoElseWakesAndGetsFrames) {
    // When P hides itself, its wake has already run but A, B and C lose theirs. When A hides B, C
    // goes with it because B is its parent. Keeping A, which is a child, must not cost anyone a
    // wake or a frame.
    const struct {
        const char* what;
        const char* pWake;
        const char* aWake;
        std::vector<std::string> awake;     // of P, A, B, C: woken and getting frames
        std::vector<std::string> inactive;  // inactive in the hierarchy, never woken
    } cases[] = {
        {"P hides itself", "hideSelf", "", {"P"}, {"P", "A", "B", "C"}},
        {"A hides its later sibling", "", "hideTarget", {"P", "A"}, {"B", "C"}},
        {"A keeps itself across loads", "", "keepSelf", {"P", "A", "B", "C"}, {}},
    };
    for (const auto& c : cases)
        for (const bool later : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (later ? ", shown later" : ", at load"));
            support::Harness fresh;
            fresh.addClass(probe::classInfo());
            fresh.addSceneText("S", family(later, c.pWake, c.aWake));
            calls.clear();
            ASSERT_TRUE(fresh.load("S"));
            if (later) fresh.runtime().callAction(*fresh.object("a").find<probe>(), "Show");
            fresh.frames(2);
            const Calls got = take();
            for (const char* name : {"P", "A", "B", "C"}) {
                const bool woken = std::find(c.awake.begin(), c.awake.end(), name) != c.awake.end();
                // A name can be in both lists: P, after hiding itself, has woken but is inactive.
                const bool inactive = std::find(c.inactive.begin(), c.inactive.end(), name) != c.inactive.end();
                EXPECT_EQ(has(got, std::string(name) + ".wake"), woken) << name;
                // Waking is not enough for frame hooks; the object must also still be active in
                // the hierarchy.
                EXPECT_EQ(has(got, std::string(name) + ".frame"), woken && !inactive) << name;
                EXPECT_EQ(fresh.object(name).activeInHierarchy(), !inactive) << name;
            }
        }
}

TEST_F(RuntimeTest, AStartWaitsWhileItsObjectIsHiddenAfterItsWake) {
    // b wakes first; a's wake hides it before any start.
    h.addSceneText("S", scene(probeObject(1, "b") + "," +
                              probeObject(2, "a", "", R"("target": {"object": 1}, "wake": "hideTarget")")));
    ASSERT_TRUE(h.load("S"));
    h.frames(2);
    // Two frames pass and b gets neither its start nor a frame hook while hidden.
    EXPECT_EQ(take(), (Calls{"b.wake", "a.wake", "a.start", "a.frame", "a.frame"}));
    h.runtime().callAction(*h.object("a").find<probe>(), "Show");
    h.frames(1);
    // Showing b again brings the start that was still owed, without a second wake.
    EXPECT_EQ(take(), (Calls{"b.start", "b.frame", "a.frame"}));
}

// A ball resting on a floor: the contact (or trigger entry) begins at the first step.
std::string ballOnFloor(const std::string& ballProbes, bool trigger, const std::string& extra = "") {
    // The ball's centre is at 0.5 with radius 0.5 and the floor's top is at 0, so they touch
    // exactly, with no fall needed. The extra text follows a finished object and must begin with a
    // comma.
    return scene(R"({"id": 1, "name": "ball", "rigidBody": {}, "sphereCollider": {"radius": 0.5},
        "transform": {"position": [0, 0.5, 0]}, "components": [)" + ballProbes + R"(]},
        {"id": 2, "name": "floor", "transform": {"position": [0, -0.5, 0]},
         "boxCollider": {"size": [10, 1, 10], "trigger": )" + (trigger ? "true" : "false") + "}}" + extra);
}

TEST_F(RuntimeTest, ContactAndStepHooksStopAtOnceWhenAnEarlierHookHidesTheObject) {
    h.addSceneText("S", ballOnFloor(R"({"class": "probe", "fields": {"label": "first", "contact": "hideSelf"}},
        {"class": "probe", "fields": {"label": "second", "step": "record"}})", false));
    ASSERT_TRUE(h.load("S"));
    take();
    h.frames(2, engine::Runtime::physicsStep);
    // The step hook comes before the contact. Once the first probe has hidden the ball, the second
    // gets no contact, and neither gets a frame hook or anything in the second frame.
    EXPECT_EQ(take(), (Calls{"first.start", "second.start", "second.step", "first.contact"}));
}

TEST_F(RuntimeTest, AnObjectDestroyedInAPhysicsHookGetsThatFramesHooksAndIsGoneAfter) {
    // The trigger case sets the contact field too, since the probe reads its command for trigger
    // entries from there.
    const struct {
        const char* hook;
        const char* fields;
        bool trigger;
    } cases[] = {
        {"contact", R"("contact": "destroyTarget")", false},
        {"trigger", R"("contact": "destroyTarget")", true},
        {"step", R"("step": "destroyTarget")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hook);
        support::Harness fresh;
        fresh.addClass(probe::classInfo());
        fresh.addSceneText("S", ballOnFloor(R"({"class": "probe", "fields": {"label": "ball", "target": {"object": 3}, )" +
                                                std::string(c.fields) + "}}",
                                            c.trigger, "," + probeObject(3, "victim")));
        ASSERT_TRUE(fresh.load("S"));
        // The victim stands apart from the ball and floor, so it is affected only through the
        // ball's target.
        auto victim = fresh.object("victim").ref();
        calls.clear();
        fresh.frames(1, engine::Runtime::physicsStep);
        // Physics hooks run earlier in the frame than frame hooks, and the destroy waits until
        // after both, so the victim still gets its frame.
        EXPECT_TRUE(has(take(), "victim.frame"));
        EXPECT_FALSE(victim);
    }
}

// Game code reaches the engine only through Platform: the application's operations are not there.
template <class T>
concept DrivesTheRuntime = requires(T& t, engine::GameObject& o, engine::Component& c) {
    // Any one of the five operations is enough to satisfy this, so its negation says that a type
    // has none of them.
    t.loadSceneNow(std::string());
} || requires(T& t) { t.frame(0.0f); } || requires(T& t, engine::GameObject& o) { t.press(o); } ||
                           requires(T& t) { t.physics(); } || requires(T& t) { t.quit(); };
// Nothing is run here: declval stands for an object in an unevaluated expression, and only the
// declared return type is compared.
static_assert(std::is_same_v<decltype(std::declval<engine::Component&>().runtime()), engine::Platform&>);
static_assert(std::is_same_v<decltype(std::declval<engine::GameObject&>().runtime()), engine::Platform&>);
static_assert(!DrivesTheRuntime<engine::Platform>);
// Guards the line above: if all the operation names in the concept went out of date, no type would
// satisfy it and the check on Platform would pass for no reason.
static_assert(DrivesTheRuntime<engine::Runtime>);

class impatient : public engine::Component {
public:
    // Starts as true so that a false afterwards proves both that the hook ran and that the load
    // was refused.
    bool loaded = true;
    // Components are handed a Platform, which has no loadSceneNow, so the hook has to cast down to
    // try the call. The cast is valid because the harness runs a real Runtime.
    void eachFrame() override { loaded = static_cast<engine::Runtime&>(runtime()).loadSceneNow("Second"); }
    static const engine::ClassInfo& classInfo() {
        static const auto info = engine::ClassBuilder<impatient>("impatient").build();
        return info;
    }
};

TEST_F(RuntimeTest, ASceneDoesNotLoadAtOnceFromInsideAHook) {
    h.addClass(impatient::classInfo());
    h.addSceneText("S", scene(R"({"id": 1, "name": "a", "components": [{"class": "impatient"}]})"));
    // The scene does exist, so the refusal cannot be due to an unknown name.
    h.addSceneText("Second", scene(probeObject(1, "new")));
    ASSERT_TRUE(h.load("S"));
    h.frames(1);
    EXPECT_FALSE(h.component<impatient>("a").loaded);
    // The frame is over and S is still active, so the refused load was not put off until later
    // either.
    EXPECT_EQ(h.runtime().activeSceneName(), "S");
    EXPECT_TRUE(h.log().contains("cannot load the scene \"Second\" at once from inside a hook; loadScene loads it after the frame"));
}

TEST_F(RuntimeTest, AWorldPoseReadOnceFollowsEveryLaterChangeAbove) {
    using engine::Vec3;
    // Before a change the child is at (1, 1, 0). Turning top by 90 degrees about z takes the
    // offset (0, 1) to (-1, 0), and adding top's x of 1 gives the origin. Under its new parent at
    // (0, 5, 0) mid keeps its local position of zero, so the child lands at (0, 6, 0); keeping the
    // world position would have left it where it was.
    const struct {
        const char* change;
        std::function<void(engine::GameObject& top, engine::GameObject& mid, engine::GameObject& other)> apply;
        Vec3 expected;  // the child's world position, local (0, 1, 0) under mid
    } cases[] = {
        {"mid moves", [](auto&, auto& mid, auto&) { mid.transform().setLocalPosition({2, 0, 0}); }, {3, 1, 0}},
        {"top turns", [](auto& top, auto&, auto&) { top.transform().rotate({0, 0, 90}); }, {0, 0, 0}},
        {"top grows", [](auto& top, auto&, auto&) { top.transform().setLocalScale({2, 2, 2}); }, {1, 2, 0}},
        {"mid changes parent", [](auto&, auto& mid, auto& other) { mid.setParent(&other); }, {0, 6, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        support::Harness fresh;
        fresh.addSceneText("S", scene(R"({"id": 1, "name": "top", "transform": {"position": [1, 0, 0]}},
            {"id": 2, "name": "mid", "parent": 1},
            {"id": 3, "name": "child", "parent": 2, "transform": {"position": [0, 1, 0]}},
            {"id": 4, "name": "other", "transform": {"position": [0, 5, 0]}})"));
        ASSERT_TRUE(fresh.load("S"));
        engine::GameObject& child = fresh.object("child");
        // This read has to come before the change. Without it the pose would be worked out for the
        // first time afterwards, and a stale stored value could not show.
        EXPECT_EQ(child.transform().position(), (Vec3{1, 1, 0}));
        c.apply(fresh.object("top"), fresh.object("mid"), fresh.object("other"));
        const Vec3 p = child.transform().position();
        // The turn goes through trigonometry, so the result is compared with a tolerance, unlike
        // the first read.
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

TEST_F(RuntimeTest, TheLookupVersionChangesExactlyWhenALookupCanFindSomethingElse) {
    h.addSceneText("S", scene(probeObject(1, "a", "", R"("target": {"object": 2})") + "," + probeObject(2, "b")));
    ASSERT_TRUE(h.load("S"));
    // The reference holds until the scene is loaded again, which is why that step stands last and
    // does not use it.
    probe& a = *h.object("a").find<probe>();
    // The steps run in order on one runtime and build on each other: the second hide changes
    // nothing because b is already hidden, and the request to destroy b counts only when the next
    // frame carries it out.
    const struct {
        const char* step;
        std::function<void()> run;
        bool changes;
    } steps[] = {
        {"a frame", [&] { h.frames(1); }, false},
        {"hide b", [&] { h.runtime().callAction(a, "Hide"); }, true},
        {"hide b again", [&] { h.runtime().callAction(a, "Hide"); }, false},
        {"show b", [&] { h.runtime().callAction(a, "Show"); }, true},
        {"ask to destroy b", [&] { h.runtime().callAction(a, "Kill"); }, false},
        {"the destroy point", [&] { h.frames(1); }, true},
        {"a scene load", [&] { h.load("S"); }, true},
    };
    for (const auto& s : steps) {
        const std::uint64_t before = h.runtime().lookupVersion();
        s.run();
        // Tests for a difference, not an amount, so a step may raise the version more than once.
        EXPECT_EQ(h.runtime().lookupVersion() != before, s.changes) << s.step;
    }
}

}  // namespace
