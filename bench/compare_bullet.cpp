// The engine's collision detection beside a general physics library's on the same colliders:
// the most crowded level of the catalog is loaded, and the same world shapes (boxes,
// spheres, capsules, the triggers included) go into a btCollisionWorld with a
// btDbvtBroadphase. The ball, the one moving sphere, falls through the shaft swinging
// sideways; each step times engine::PhysicsWorld::step against the library's
// performDiscreteCollisionDetection. In the second pair the obstacles turn as well, so both
// refresh their bounds every step. Motion is applied outside the timing in both.
// Built only where the library is installed (make perf); the game never links it.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Shapes.h"
#include "game/frame/Vocabulary.h"
#include "support/Harness.h"

namespace {

namespace shapes = engine::shapes;
using Clock = std::chrono::steady_clock;

// The level whose physics world holds the most colliders.
std::string mostCrowdedLevel() {
    support::Harness h;
    std::string best;
    std::size_t most = 0;
    for (int n = game::scenes::firstLevel; n <= game::scenes::lastLevel; ++n) {
        const std::string name = game::scenes::level(n);
        if (!h.runtime().catalog().has(name) || !h.load(name)) continue;
        if (h.runtime().physics().colliderCount() > most) {
            most = h.runtime().physics().colliderCount();
            best = name;
        }
    }
    return best;
}

const std::string& crowdedLevel() {
    static const std::string level = mostCrowdedLevel();
    return level;
}

struct Collided {
    const engine::Collider* collider;
    engine::GameObject* object;
    bool turns;  // on an obstacle, or under one, that the moving variant turns
};

// The level loaded in the engine, its colliders and the ball's path.
struct Level {
    support::Harness h;
    engine::GameObject* ball = nullptr;
    std::vector<Collided> colliders;  // every live collider but the ball's
    std::vector<engine::GameObject*> turned;
    float top = 0, bottom = 0, t = 0;

    bool load() {
        if (crowdedLevel().empty() || !h.load(crowdedLevel())) return false;
        for (const auto& o : h.runtime().objects()) {
            if (o->find<engine::RigidBody>()) ball = o.get();
            if (o->compareTag(game::tags::Obstacle) && o->find<engine::Collider>()) turned.push_back(o.get());
        }
        if (!ball) return false;
        top = ball->transform().position().y;
        bottom = top;
        for (const auto& o : h.runtime().objects()) {
            if (o.get() == ball) continue;
            for (const auto& c : o->components()) {
                const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
                if (!collider || !collider->live()) continue;
                colliders.push_back({collider, o.get(), underTurned(*o)});
                bottom = std::min(bottom, shapes::bounds(shapes::worldShape(*collider)).lo.y);
            }
        }
        return true;
    }

    bool underTurned(const engine::GameObject& o) const {
        for (const engine::GameObject* p = &o; p; p = p->parent())
            if (std::find(turned.begin(), turned.end(), p) != turned.end()) return true;
        return false;
    }

    // One physics step of the ball's fall, 20 units a second, and of the obstacles' turn.
    void advance(bool turning) {
        t += engine::Runtime::physicsStep;
        float y = top - 20.0f * t;
        if (y < bottom) {
            t = 0;
            y = top;
        }
        ball->transform().setPosition({2.0f * std::sin(1.3f * t), y, 2.0f * std::cos(0.9f * t)});
        if (turning)
            for (engine::GameObject* o : turned) o->transform().rotate({0, 2, 0});
    }
};

btTransform placement(const shapes::WorldShape& s) {
    using Shape = engine::Collider::Shape;
    if (s.kind == Shape::Capsule) {
        const engine::Vec3 axis = s.b - s.a;
        const btVector3 dir(axis.x, axis.y, axis.z);
        const btQuaternion turn =
            dir.length2() > 1e-12f ? shortestArcQuat(btVector3(0, 1, 0), dir.normalized()) : btQuaternion::getIdentity();
        return btTransform(turn, btVector3(s.center.x, s.center.y, s.center.z));
    }
    const btQuaternion rotation = s.kind == Shape::Box ? btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w)
                                                       : btQuaternion::getIdentity();
    return btTransform(rotation, btVector3(s.center.x, s.center.y, s.center.z));
}

std::unique_ptr<btCollisionShape> shapeOf(const shapes::WorldShape& s) {
    using Shape = engine::Collider::Shape;
    if (s.kind == Shape::Sphere) return std::make_unique<btSphereShape>(s.radius);
    if (s.kind == Shape::Box) return std::make_unique<btBoxShape>(btVector3(s.half.x, s.half.y, s.half.z));
    const engine::Vec3 axis = s.b - s.a;
    return std::make_unique<btCapsuleShape>(s.radius, std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z));
}

// The same colliders in the library's collision world: still ones static and asleep (no
// bounds refresh), turning ones kinematic and awake, the ball a plain moving object.
struct LibraryWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;  // in Level::colliders order
    std::unique_ptr<btCollisionObject> ball;

    LibraryWorld(const Level& level, bool turning) {
        world.setForceUpdateAllAabbs(false);
        for (const Collided& c : level.colliders) {
            const bool moves = turning && c.turns;
            auto object = make(shapes::worldShape(*c.collider));
            object->setCollisionFlags(moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
            object->setActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(object));
        }
        ball = make(shapes::worldShape(*level.ball->find<engine::Collider>()));
        ball->setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(ball.get());
    }
    ~LibraryWorld() {
        world.removeCollisionObject(ball.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    std::unique_ptr<btCollisionObject> make(const shapes::WorldShape& s) {
        shapes.push_back(shapeOf(s));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(placement(s));
        return object;
    }

    // Copies the engine's world shapes of what moved.
    void follow(const Level& level, bool turning) {
        ball->setWorldTransform(placement(shapes::worldShape(*level.ball->find<engine::Collider>())));
        if (!turning) return;
        for (std::size_t i = 0; i < level.colliders.size(); ++i)
            if (level.colliders[i].turns)
                objects[i]->setWorldTransform(placement(shapes::worldShape(*level.colliders[i].collider)));
    }

};

// What each side tested per step: the engine's shape tests, the library's broad-phase pairs.
void counters(benchmark::State& state, const Level& level, double tests) {
    state.counters["colliders"] = static_cast<double>(level.colliders.size() + 1);
    state.counters["tests"] = benchmark::Counter(tests, benchmark::Counter::kAvgIterations);
    state.SetLabel(crowdedLevel());
}

void EngineStep(benchmark::State& state, bool turning) {
    Level level;
    if (!level.load()) {
        state.SkipWithError("no level with a ball");
        return;
    }
    engine::PhysicsWorld& physics = level.h.runtime().physics();
    std::vector<engine::PhysicsEvent> events;
    double tests = 0;
    for (auto _ : state) {
        level.advance(turning);
        events.clear();
        const auto start = Clock::now();
        physics.step(events);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        tests += static_cast<double>(physics.lastNarrowTests());
    }
    counters(state, level, tests);
}

void LibraryStep(benchmark::State& state, bool turning) {
    Level level;
    if (!level.load()) {
        state.SkipWithError("no level with a ball");
        return;
    }
    LibraryWorld library(level, turning);
    double tests = 0;
    for (auto _ : state) {
        level.advance(turning);
        library.follow(level, turning);
        const auto start = Clock::now();
        library.world.performDiscreteCollisionDetection();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        tests += library.broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    }
    counters(state, level, tests);
}

}  // namespace

BENCHMARK_CAPTURE(EngineStep, still, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LibraryStep, still, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EngineStep, turning, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LibraryStep, turning, true)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
