// Contact and trigger detection, push-out and the broad phase, observed through real
// headless frames: a ball (a body with a sphere) among obstacles built by small scenes.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Shapes.h"
#include "engine/scene/ClassInfo.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;
using Events = std::vector<std::string>;

// Runs the engine's collision step on small scenes and checks what it reports and where it leaves
// the bodies. A scene test writes its objects as JSON text, loads them into the harness, runs
// frames one physics step long, then compares the log with the expected lines and a position with
// the expected rest point. Recorder components append to this one shared list, so its order is the
// order of the engine's calls. Taking the events empties the list, which lets a later check see
// new ones alone. The last test needs no scene and compares a box's computed bounds with its
// corners.
Events events;

// Logs every contact and trigger entry its object gets.
class recorder : public engine::Component {
public:
    // The owner's name comes first, so when both objects of a pair carry a recorder, one contact
    // gives two lines.
    void onContact(engine::GameObject& other) override {
        events.push_back(gameObject().name() + " contact " + other.name());
    }
    void onTriggerEntry(engine::GameObject& trigger) override {
        events.push_back(gameObject().name() + " trigger " + trigger.name());
    }
    // Scenes name the component by the string given to the builder, so the two must match. The
    // static local is built on the first call and then shared, so the returned reference stays
    // valid.
    static const engine::ClassInfo& classInfo() {
        static const auto info = engine::ClassBuilder<recorder>("recorder").build();
        return info;
    }
};

// Moves its object down by `speed` at every physics step, the way the ball falls.
class faller : public engine::Component {
public:
    // Units per physics step, not per second.
    float speed = 0;
    void eachPhysicsStep() override {
        // Sets the position without looking at obstacles, so stopping at a floor is left to the
        // engine's push-out.
        transform().setPosition(transform().position() - Vec3{0, speed, 0});
    }
    static const engine::ClassInfo& classInfo() {
        static const auto info = engine::ClassBuilder<faller>("faller").field("speed", &faller::speed).build();
        return info;
    }
};

// std::to_string writes six decimals, so 0.3 becomes 0.300000; the rounding is far below what
// expectNear allows.
std::string vec(Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// The ball: id 1, radius 0.5, logging what it touches.
std::string ball(Vec3 at, const std::string& components = R"({"class": "recorder"})") {
    // The components text is pasted between the brackets as it stands, so several must come
    // already separated by commas.
    return R"({"id": 1, "name": "Ball", "transform": {"position": )" + vec(at) +
           R"(}, "rigidBody": {}, "sphereCollider": {"radius": 0.5}, "components": [)" + components + "]}";
}

// The body is pasted after the comma that follows the name, so it must hold at least one member;
// an empty one would leave a trailing comma, which is not valid JSON.
std::string thing(int id, const std::string& name, const std::string& body) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", )" + body + "}";
}

std::string scene(const std::vector<std::string>& objects) {
    std::string list;
    // The separator is left out while the list is empty, so no comma precedes the first object.
    // The given order is kept, and tests rely on it for the order of reports.
    for (const auto& o : objects) list += (list.empty() ? "" : ", ") + o;
    return R"({"format": 1, "objects": [)" + list + "]}";
}

void expectNear(Vec3 actual, Vec3 expected) {
    // The tolerance is tighter than the 0.005 gap used in the skin test, so a ball moved by that
    // much to close the gap would show.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is global and outlives the fixture, which gtest builds anew for each test, so
        // lines from an earlier test must go first.
        events.clear();
        h.addClass(recorder::classInfo());
        h.addClass(faller::classInfo());
    }
    void load(const std::vector<std::string>& objects) {
        h.addSceneText("S", scene(objects));
        // A failed ASSERT leaves this helper, not the test that called it: the failure is recorded
        // and the caller carries on.
        ASSERT_TRUE(h.load("S"));
    }
    // A frame lasts exactly one physics step, so n frames give n steps.
    void steps(int n) { h.frames(n, engine::Runtime::physicsStep); }
    Events take() {
        Events out = events;
        events.clear();
        return out;
    }
    // Looks the ball up by name on each call, so it also works after a reload has replaced the
    // object.
    Vec3 ballAt() { return h.object("Ball").transform().position(); }

    support::Harness h;
};

TEST_F(PhysicsTest, AContactIsReportedOnceToBothObjectsAndAgainOnlyAfterTheyHaveSeparated) {
    // The rock is moved through its parent, so a parent's move must refresh the child.
    load({ball({0, 0, 0}),
          thing(2, "Rig", R"("transform": {"position": [0.9, 0, 0]})"),
          thing(3, "Rock", R"("parent": 2, "sphereCollider": {"radius": 0.5}, "components": [{"class": "recorder"}])")});
    // The rock's near side is at 0.9 - 0.5 = 0.4 and the ball's at 0.5, so they overlap by 0.1.
    // The ball has the rigid body, so it is the one that moves.
    steps(1);
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // between the braces.
    EXPECT_EQ(take(), (Events{"Ball contact Rock", "Rock contact Ball"}));
    expectNear(ballAt(), {-0.1f, 0, 0});  // pushed out until the spheres just touch
    steps(5);
    EXPECT_EQ(take(), Events{});

    auto& rig = h.object("Rig").transform();
    rig.setPosition({5, 0, 0});
    // A step has to run while the two are apart; with both moves made between steps, the engine
    // would never see the gap.
    steps(1);
    EXPECT_EQ(take(), Events{});
    // The ball stayed at x = -0.1, so the distance is 0.9 and the overlap 0.1 once more.
    rig.setPosition({0.8f, 0, 0});
    steps(1);
    EXPECT_EQ(take(), (Events{"Ball contact Rock", "Rock contact Ball"}));
}

TEST_F(PhysicsTest, ATriggerIsEnteredOnceAndDoesNotPushTheBall) {
    load({ball({0, 0, 0}), thing(2, "Coin", R"("boxCollider": {"trigger": true})")});
    // The ball sits in the middle of the coin for three steps: a solid box would push it out, and
    // a report for each step of overlap would give three lines.
    steps(3);
    EXPECT_EQ(take(), Events{"Ball trigger Coin"});
    expectNear(ballAt(), {0, 0, 0});
}

TEST_F(PhysicsTest, ADisabledColliderOrAnInactiveObjectTakesPartInNothingUntilItIsBack) {
    struct Case {
        const char* name;
        // Called with true to hide and with false to restore; a plain function pointer will do
        // because the lambdas capture nothing.
        void (*hide)(support::Harness&, bool hidden);
    };
    const Case cases[] = {
        {"disabled wall collider",
         [](support::Harness& h, bool hidden) { h.component<engine::BoxCollider>("Wall").setEnabled(!hidden); }},
        {"inactive wall object", [](support::Harness& h, bool hidden) { h.object("Wall").setActive(!hidden); }},
        {"disabled ball collider",
         [](support::Harness& h, bool hidden) { h.component<engine::SphereCollider>("Ball").setEnabled(!hidden); }},
        {"inactive ball object", [](support::Harness& h, bool hidden) { h.object("Ball").setActive(!hidden); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole loop, so the list is emptied again for each case.
        events.clear();
        load({ball({0.3f, 0, 0}), thing(2, "Wall", R"("transform": {"position": [1, 0, 0]}, "boxCollider": {})")});
        steps(1);
        EXPECT_EQ(take(), Events{"Ball contact Wall"});

        // While hidden: no event and no push, even deep inside the wall.
        c.hide(h, true);
        // The wall's near face is at 1 - 0.5 = 0.5. From x = 0.8 the centre is 0.3 behind it and
        // at least 0.5 from the other faces, so once both are back the push must lead to x = 0.
        h.object("Ball").transform().setPosition({0.8f, 0, 0});
        steps(3);
        EXPECT_EQ(take(), Events{});
        expectNear(ballAt(), {0.8f, 0, 0});

        // Back again: the pair counts as having separated, so it reports anew.
        c.hide(h, false);
        steps(1);
        EXPECT_EQ(take(), Events{"Ball contact Wall"});
        expectNear(ballAt(), {0, 0, 0});
    }
}

// One step from `start`, the ball must be pushed to `rest` (where it just touches) and be
// reported once; more steps report nothing new.
struct PushCase {
    const char* name;
    std::vector<std::string> obstacles;  // the object named "Hit" is the one touched
    Vec3 start;
    Vec3 rest;
};

TEST_F(PhysicsTest, TheBallIsPushedOutAlongTheShortestWayAndReportedOnce) {
    // Each rest point is the obstacle's surface plus the radius 0.5. The offset box has its top at
    // -2 + 1 = -1, so the ball rests at y = -0.5. A parent scale of 4 makes the half width 2, so
    // it rests at 2.5. Inside the 2-unit box at (0.3, 0.1, 0) the right face is 0.7 away and the
    // top 0.9, so the ball leaves to the right, at 1.5. The sphere scaled by (1, 3, 1) has radius
    // 1.5, which puts the ball at 2.
    const PushCase cases[] = {
        {"wall face", {thing(2, "Hit", R"("transform": {"position": [1, 0, 0]}, "boxCollider": {})")},
         {0.3f, 0.2f, 0}, {0, 0.2f, 0}},
        {"box centre offset and size",
         {thing(2, "Hit", R"("boxCollider": {"center": [0, -2, 0], "size": [10, 2, 10]})")},
         {3, -0.7f, 1}, {3, -0.5f, 1}},
        // The 45-degree face's normal is (1, 1, 0) / sqrt 2; the face lies 0.5 from the centre.
        {"box rotated 45 degrees",
         {thing(2, "Hit", R"("transform": {"rotation": [0, 0, 45]}, "boxCollider": {})")},
         {0.6f, 0.6f, 0}, {0.70711f, 0.70711f, 0}},
        {"box scaled by its parent",
         {thing(2, "Rig", R"("transform": {"scale": [4, 1, 1]})"),
          thing(3, "Hit", R"("parent": 2, "boxCollider": {})")},
         {2.3f, 0, 0}, {2.5f, 0, 0}},
        {"centre inside the box leaves by the nearest face",
         {thing(2, "Hit", R"("boxCollider": {"size": [2, 2, 2]})")},
         {0.3f, 0.1f, 0}, {1.5f, 0.1f, 0}},
        {"sphere", {thing(2, "Hit", R"("transform": {"position": [0, 1, 0]}, "sphereCollider": {"radius": 0.5})")},
         {0, 0.2f, 0}, {0, 0, 0}},
        {"sphere scaled by its largest axis",
         {thing(2, "Hit", R"("transform": {"scale": [1, 3, 1]}, "sphereCollider": {"radius": 0.5})")},
         {0, 1.8f, 0}, {0, 2, 0}},
        {"capsule side", {thing(2, "Hit", R"("capsuleCollider": {"radius": 0.5, "height": 4})")},
         {0.8f, 1, 0}, {1, 1, 0}},
        {"capsule cap", {thing(2, "Hit", R"("capsuleCollider": {"radius": 0.5, "height": 4})")},
         {0, 2.3f, 0}, {0, 2.5f, 0}},
        {"capsule along x stretched by its scale",
         {thing(2, "Hit", R"("transform": {"scale": [2, 1, 1]}, "capsuleCollider": {"height": 2, "direction": "x"})")},
         {2.3f, 0, 0}, {2.5f, 0, 0}},
    };
    // For the capsules, height includes the caps: height 4 with radius 0.5 is straight up to y =
    // 1.5, so at y = 1 the push goes sideways, and the tip is at y = 2. Height 2 along x with
    // scale 2 also ends at 2.
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        std::vector<std::string> objects{ball(c.start)};
        objects.insert(objects.end(), c.obstacles.begin(), c.obstacles.end());
        load(objects);
        steps(1);
        EXPECT_EQ(take(), Events{"Ball contact Hit"});
        expectNear(ballAt(), c.rest);
        // At the rest point the shapes still touch; further steps must neither report again nor
        // let the ball creep.
        steps(3);
        EXPECT_EQ(take(), Events{});
        expectNear(ballAt(), c.rest);
    }
}

TEST_F(PhysicsTest, AGapSmallerThanTheSkinCountsAsTouchingWithoutAPush) {
    struct Case {
        float gap;
        Events expected;
    };
    // The floor's top is at y = 0, so the gap is the ball's height above it. The expected results
    // place the skin between 0.005 and 0.02.
    const Case cases[] = {{0.0f, {"Ball contact Floor"}}, {0.005f, {"Ball contact Floor"}}, {0.02f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        events.clear();
        load({ball({0, 0.5f + c.gap, 0}), thing(2, "Floor", R"("transform": {"position": [0, -0.5, 0]}, "boxCollider": {})")});
        steps(3);
        EXPECT_EQ(take(), c.expected);
        expectNear(ballAt(), {0, 0.5f + c.gap, 0});
    }
}

TEST_F(PhysicsTest, AFallingBallRestsOnTheFloorWithOneContact) {
    load({ball({0, 3, 0}, R"({"class": "recorder"}, {"class": "faller", "fields": {"speed": 0.1}})"),
          thing(2, "Floor", R"("transform": {"position": [0, -0.5, 0]}, "boxCollider": {"size": [20, 1, 20]})")});
    // The ball falls 3 - 0.5 = 2.5 in 25 steps. In the other 75 the faller sinks it to 0.4 and the
    // push lifts it back to 0.5, which must not count as parting. Ending at 0.5, not 0.4, needs
    // the push to come after the move within a step.
    steps(100);
    EXPECT_EQ(take(), Events{"Ball contact Floor"});
    expectNear(ballAt(), {0, 0.5f, 0});
}

TEST_F(PhysicsTest, AWallStopsTheBallInACornerWithTheFloor) {
    load({ball({0.4f, 0.3f, 0}),
          thing(2, "Floor", R"("transform": {"position": [0, -0.5, 0]}, "boxCollider": {"size": [20, 1, 20]})"),
          thing(3, "Wall", R"("transform": {"position": [1, 0, 0]}, "boxCollider": {"size": [1, 20, 20]})")});
    // The floor asks for y = 0.5, a push of 0.2, and the wall's face at x = 0.5 asks for x = 0, a
    // push of 0.4. Solving one must not undo or hide the other.
    steps(2);
    EXPECT_EQ(take(), (Events{"Ball contact Floor", "Ball contact Wall"}));
    expectNear(ballAt(), {0, 0.5f, 0});
}

TEST_F(PhysicsTest, PairsBeginningInTheSameStepAreReportedInSceneOrder) {
    // Spread over different heights, so neither distance nor grid slice gives this order.
    load({ball({0, 0, 0}),
          thing(2, "Low", R"("transform": {"position": [0, -0.9, 0]}, "sphereCollider": {"trigger": true})"),
          thing(3, "High", R"("transform": {"position": [0, 0.9, 0]}, "sphereCollider": {"trigger": true})"),
          thing(4, "Side", R"("transform": {"position": [0.5, 0, 0]}, "sphereCollider": {"trigger": true})")});
    steps(1);
    // Low and High are 0.9 from the ball and Side 0.5, so sorting by distance would put Side
    // first.
    EXPECT_EQ(take(), (Events{"Ball trigger Low", "Ball trigger High", "Ball trigger Side"}));
}

TEST_F(PhysicsTest, ABoxBodyIsPushedOffASphere) {
    load({thing(1, "Crate", R"("rigidBody": {}, "boxCollider": {}, "components": [{"class": "recorder"}])"),
          thing(2, "Post", R"("transform": {"position": [0.9, 0, 0]}, "sphereCollider": {})")});
    // The crate's right face is at 0.5 and the post's near side at 0.4, so the crate moves left by
    // the overlap of 0.1.
    steps(2);
    EXPECT_EQ(take(), Events{"Crate contact Post"});
    expectNear(h.object("Crate").transform().position(), {-0.1f, 0, 0});
}

TEST_F(PhysicsTest, TwoBodiesThatMeetMakeOneContact) {
    load({ball({0, 0, 0}),
          thing(2, "Other", R"("transform": {"position": [0.9, 0, 0]}, "rigidBody": {}, "sphereCollider": {},
                              "components": [{"class": "recorder"}])")});
    // Both objects have a body, so the pair could be found from either side; each must still hear
    // of it once in three steps.
    steps(3);
    EXPECT_EQ(take(), (Events{"Ball contact Other", "Other contact Ball"}));
}

TEST_F(PhysicsTest, ABallKeptAcrossALoadTouchesTheNewSceneAfresh) {
    const std::string floor = thing(2, "Floor", R"("transform": {"position": [0, -0.5, 0]}, "boxCollider": {})");
    load({ball({0, 0.4f, 0}), floor});
    steps(2);
    EXPECT_EQ(take(), Events{"Ball contact Floor"});
    // Marked before the second load, because the next scene has a floor but no ball of its own.
    h.runtime().keepAcrossLoads(h.object("Ball"));
    h.addSceneText("Next", scene({floor}));
    ASSERT_TRUE(h.load("Next"));
    steps(2);
    // The new floor has the old one's name and id, yet it is another object, so the earlier
    // contact must not carry over to it.
    EXPECT_EQ(take(), Events{"Ball contact Floor"});
    // The kept ball and the new floor; a third would mean that the old floor was still registered.
    EXPECT_EQ(h.runtime().physics().colliderCount(), 2u);
}

TEST_F(PhysicsTest, TheBallTestsOnlyTheCollidersNearIt) {
    std::vector<std::string> objects{ball({0, 0.4f, 0}),
                                     thing(2, "Floor", R"("transform": {"position": [0, -0.5, 0]}, "boxCollider": {})")};
    // Obstacles stand at y = 20, 22 and so on up to 1018, with ids from 10 to stay clear of the
    // ball and the floor.
    for (int i = 0; i < 500; ++i)
        objects.push_back(thing(10 + i, "Obstacle" + std::to_string(i),
                                R"("transform": {"position": [0, )" + std::to_string(20 + 2 * i) +
                                    R"(, 0]}, "boxCollider": {"size": [1, 0.2, 1]})"));
    load(objects);
    steps(1);
    EXPECT_EQ(take(), Events{"Ball contact Floor"});
    // Testing the ball against all the other colliders would take 501 tests.
    EXPECT_LE(h.runtime().physics().lastNarrowTests(), 2u);

    // Among the obstacles, two units apart, only the few around the ball are tested.
    h.object("Ball").transform().setPosition({0, 300.55f, 0});
    steps(1);
    // Obstacle 140 is at 20 + 2 * 140 = 300 with its top at 300.1, and the ball's lowest point is
    // 300.05, so they overlap by 0.05. The next one starts at 301.9, above the ball's top at
    // 301.05.
    EXPECT_EQ(take(), Events{"Ball contact Obstacle140"});
    EXPECT_LE(h.runtime().physics().lastNarrowTests(), 6u);
}

// Colliders removed from the middle of many shared slices (tall pillars, bodies too, every
// other one) leave the rest found, tested and reported as before, in the order they were
// added.
TEST_F(PhysicsTest, RemovingCollidersLeavesTheOthersFoundAndReportedInAddOrder) {
    std::vector<std::string> objects{ball({0, 0.4f, 0})};
    // The floors differ in width but share the top y = 0, so the ball touches all three at once.
    for (int i = 0; i < 3; ++i)
        objects.push_back(thing(2 + i, "Floor" + std::to_string(i),
                                R"("transform": {"position": [0, -0.5, 0]}, "boxCollider": {"size": [)" +
                                    std::to_string(1 + i) + R"(, 1, 1]})"));
    // Odd pillars have their near face at 0.55 - 0.1 = 0.45, within the ball's reach of 0.5; even
    // ones stand at x = 40 or beyond, out of reach.
    for (int i = 0; i < 60; ++i)
        objects.push_back(thing(10 + i, "Pillar" + std::to_string(i),
                                R"("transform": {"position": [)" + std::to_string(i % 2 ? 0.55 : 40 + i) +
                                    R"(, 0, 0]}, "boxCollider": {"size": [0.2, 300, 0.2], "trigger": true},
                                    "rigidBody": {})"));
    load(objects);
    steps(1);
    Events first{"Ball contact Floor0", "Ball contact Floor1", "Ball contact Floor2"};
    for (int i = 1; i < 60; i += 2) first.push_back("Ball trigger Pillar" + std::to_string(i));
    EXPECT_EQ(take(), first);

    // Removes the 30 even pillars, then 1, 5, 9 up to 57, which leaves the 15 numbered 3, 7, 11 up
    // to 59.
    for (int i = 0; i < 60; i += 2) h.runtime().destroy(h.object("Pillar" + std::to_string(i)));
    for (int i = 1; i < 60; i += 4) h.runtime().destroy(h.object("Pillar" + std::to_string(i)));
    h.runtime().destroy(h.object("Floor1"));
    steps(1);
    // What is left was touching before, so the removals must not make it look new.
    EXPECT_EQ(take(), Events{});
    EXPECT_EQ(h.runtime().physics().colliderCount(), 1u + 2u + 15u);

    // Apart and back: what is left touches again, in add order.
    h.object("Ball").transform().setPosition({20, 0.4f, 0});
    // At x = 20 the ball is clear of what is left, and this step lets the engine see the pairs
    // end.
    steps(1);
    take();
    h.object("Ball").transform().setPosition({0, 0.4f, 0});
    steps(1);
    Events again{"Ball contact Floor0", "Ball contact Floor2"};
    for (int i = 3; i < 60; i += 4) again.push_back("Ball trigger Pillar" + std::to_string(i));
    EXPECT_EQ(take(), again);
}

TEST(Shapes, ABoxsBoundsAreTheTightestBoxAroundItsTurnedCorners) {
    const engine::Vec3 turns[] = {{0, 0, 0}, {0, 45, 0}, {30, 0, 0}, {0, 0, 90}, {17, 123, -61}, {180, 90, 45}};
    for (const engine::Vec3& turn : turns) {
        engine::shapes::WorldShape box;
        box.kind = engine::Collider::Shape::Box;
        box.center = {1, -2, 3};
        // Three different half sizes make a mixed-up axis show. Turned by 90 about z, x and y
        // swap, giving x from 0.75 to 1.25, y from -4 to 0 and z from 2 to 4.
        box.half = {2, 0.25f, 1};
        box.rotation = engine::Quat::euler(turn);
        // The limits start inside out, so the first corner replaces both.
        engine::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        // The three low bits of corner pick the sign on x, y and z, so 0 to 7 visits each corner
        // once; 5 is +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local{corner & 1 ? box.half.x : -box.half.x, corner & 2 ? box.half.y : -box.half.y,
                                     corner & 4 ? box.half.z : -box.half.z};
            const engine::Vec3 p = box.center + box.rotation.rotate(local);
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], p[i]);
                hi[i] = std::max(hi[i], p[i]);
            }
        }
        const engine::shapes::Aabb bounds = engine::shapes::bounds(box);
        for (int i = 0; i < 3; ++i) {
            // Compared for closeness, not containment, so bounds that hold the corners but are too
            // loose fail as well.
            EXPECT_NEAR(bounds.lo[i], lo[i], 1e-4f) << turn.x << " " << turn.y << " " << turn.z << " axis " << i;
            EXPECT_NEAR(bounds.hi[i], hi[i], 1e-4f) << turn.x << " " << turn.y << " " << turn.z << " axis " << i;
        }
    }
}

}  // namespace
