// The engine's collision detection beside a general physics library's on the same colliders:
// the most crowded level of the catalog is loaded, and the same world shapes (boxes,
// spheres, capsules, the triggers included) go into a btCollisionWorld with a
// btDbvtBroadphase. The ball, the one moving sphere, falls through the shaft swinging
// sideways; each step times engine::PhysicsWorld::step against the library's
// performDiscreteCollisionDetection. In the second pair the obstacles turn as well, so both
// refresh their bounds every step. Motion is applied outside the timing in both.
// The third pair replays real play: the autopilot proves the level, its route is played
// through the game, and the pose of every object after each frame (and the frame each
// object was destroyed in, by the clean-up) is recorded; both worlds then get those poses
// frame by frame and each times one collision step per frame.
// Built only where the library is installed (make perf); the game never links it.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Shapes.h"
#include "game/assembly/Vocabulary.h"
#include "game/replay/Replay.h"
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

// ---- Real play

struct Pose {
    std::size_t object;  // index in the scene's objects as loaded
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
};

struct TraceFrame {
    std::vector<Pose> moved;         // local poses that changed in this frame
    std::vector<std::size_t> gone;   // objects destroyed in this frame
};

Pose poseOf(std::size_t index, const engine::GameObject& o) {
    const engine::Transform& t = o.transform();
    return {index, t.localPosition(), t.localRotation(), t.localScale()};
}

bool samePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation.w == b.rotation.w && a.rotation.x == b.rotation.x &&
           a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z && a.scale == b.scale;
}

// The autopilot's route through the level, played in the game; every frame's changes.
struct Trace {
    std::vector<TraceFrame> frames;
    std::string problem;
};

Trace recordTrace(const std::string& scene) {
    Trace trace;
    support::Harness h;
    const autopilot::LevelReport report = autopilot::prove(h.runtime().catalog(), scene, std::nullopt, {});
    if (!report.finishable) {
        trace.problem = "the autopilot finds no route through " + scene + ": " + report.problem;
        return trace;
    }
    if (!h.load(scene)) {
        trace.problem = scene + " does not load";
        return trace;
    }
    std::vector<std::weak_ptr<engine::GameObject>> objects;
    std::vector<Pose> last;
    for (const auto& o : h.runtime().objects()) {
        last.push_back(poseOf(objects.size(), *o));
        objects.push_back(o);
    }
    if (!game::startReplay(h.runtime(), report.route)) {
        trace.problem = "the route does not replay";
        return trace;
    }
    std::vector<bool> gone(objects.size(), false);
    for (std::size_t f = 0; f < report.route.frames.size(); ++f) {
        h.frames(1, report.route.dt);
        TraceFrame frame;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const auto o = objects[i].lock();
            if (!o) {
                if (!gone[i]) frame.gone.push_back(i);
                gone[i] = true;
                continue;
            }
            const Pose now = poseOf(i, *o);
            if (!samePose(now, last[i])) frame.moved.push_back(now);
            last[i] = now;
        }
        trace.frames.push_back(std::move(frame));
    }
    return trace;
}

const Trace& levelTrace() {
    static const Trace trace = recordTrace(crowdedLevel());
    return trace;
}

// The level loaded afresh, driven by the trace: poses applied, destroyed objects' colliders
// taken out of the world. At the end of the trace everything returns to the start.
struct TracedLevel {
    Level level;
    std::vector<engine::GameObject*> objects;  // as loaded, the trace's indices
    std::vector<Pose> start;
    std::vector<int> colliderOf;  // object index -> first entry of level.colliders, -1 none
    std::vector<bool> removed;
    std::size_t next = 0;

    bool load() {
        if (!level.load()) return false;
        for (const auto& o : level.h.runtime().objects()) {
            start.push_back(poseOf(objects.size(), *o));
            objects.push_back(o.get());
        }
        removed.assign(objects.size(), false);
        return true;
    }

    // Which objects the trace ever moves or removes, with everything below them.
    std::vector<bool> touchedObjects(const Trace& trace) const {
        std::vector<bool> direct(objects.size(), false);
        for (const TraceFrame& f : trace.frames) {
            for (const Pose& p : f.moved) direct[p.object] = true;
            for (std::size_t g : f.gone) direct[g] = true;
        }
        std::vector<bool> touched(objects.size(), false);
        for (std::size_t i = 0; i < objects.size(); ++i)
            for (const engine::GameObject* p = objects[i]; p && !touched[i]; p = p->parent())
                for (std::size_t k = 0; k < objects.size(); ++k)
                    if (objects[k] == p && direct[k]) touched[i] = true;
        return touched;
    }

    static void apply(engine::GameObject& o, const Pose& p) {
        engine::Transform& t = o.transform();
        t.setLocalPosition(p.position);
        t.setLocalRotation(p.rotation);
        t.setLocalScale(p.scale);
    }

    // The next frame of the trace; returns the objects it removed. Restarts at the end.
    template <class OnGone, class OnRestart>
    void advance(const Trace& trace, OnGone onGone, OnRestart onRestart) {
        if (next == trace.frames.size()) {
            next = 0;
            for (std::size_t i = 0; i < objects.size(); ++i) apply(*objects[i], start[i]);
            onRestart();
            removed.assign(objects.size(), false);
        }
        const TraceFrame& f = trace.frames[next++];
        for (const Pose& p : f.moved) apply(*objects[p.object], p);
        for (std::size_t g : f.gone) {
            removed[g] = true;
            onGone(*objects[g]);
        }
    }
};

void EngineTrace(benchmark::State& state) {
    const Trace& trace = levelTrace();
    TracedLevel traced;
    if (!trace.problem.empty() || trace.frames.empty() || !traced.load()) {
        state.SkipWithError(trace.problem.empty() ? "no level with a ball" : trace.problem.c_str());
        return;
    }
    engine::Runtime& runtime = traced.level.h.runtime();
    engine::PhysicsWorld& physics = runtime.physics();
    std::vector<engine::PhysicsEvent> events;
    std::vector<engine::Collider*> out;  // taken out by the trace, put back at its restart
    double tests = 0, refreshes = 0;
    for (auto _ : state) {
        traced.advance(
            trace,
            [&](engine::GameObject& o) {
                for (const auto& c : o.components())
                    if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) {
                        physics.remove(*collider);
                        out.push_back(collider);
                    }
            },
            [&] {
                for (engine::Collider* c : out) physics.add(*c);
                out.clear();
            });
        events.clear();
        const auto start = Clock::now();
        physics.step(events);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        tests += static_cast<double>(physics.lastNarrowTests());
        refreshes += static_cast<double>(physics.lastRefreshes());
    }
    counters(state, traced.level, tests);
    state.counters["refreshed"] = benchmark::Counter(refreshes, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = static_cast<double>(trace.frames.size());
}

void LibraryTrace(benchmark::State& state) {
    const Trace& trace = levelTrace();
    TracedLevel traced;
    if (!trace.problem.empty() || trace.frames.empty() || !traced.load()) {
        state.SkipWithError(trace.problem.empty() ? "no level with a ball" : trace.problem.c_str());
        return;
    }
    // What the trace moves or removes is kinematic and awake in the library, the rest static.
    const std::vector<bool> touched = traced.touchedObjects(trace);
    for (Collided& c : traced.level.colliders) {
        const auto it = std::find(traced.objects.begin(), traced.objects.end(), c.object);
        c.turns = touched[static_cast<std::size_t>(it - traced.objects.begin())];
    }
    LibraryWorld library(traced.level, true);
    std::vector<bool> inWorld(traced.level.colliders.size(), true);
    auto placeMovers = [&] {
        library.follow(traced.level, true);
    };
    double tests = 0;
    for (auto _ : state) {
        traced.advance(
            trace,
            [&](engine::GameObject& o) {
                for (std::size_t i = 0; i < traced.level.colliders.size(); ++i)
                    if (traced.level.colliders[i].object == &o && inWorld[i]) {
                        library.world.removeCollisionObject(library.objects[i].get());
                        inWorld[i] = false;
                    }
            },
            [&] {
                for (std::size_t i = 0; i < inWorld.size(); ++i)
                    if (!inWorld[i]) {
                        const bool moves = traced.level.colliders[i].turns;
                        library.world.addCollisionObject(library.objects[i].get(), btBroadphaseProxy::StaticFilter,
                                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                        library.objects[i]->setActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
                        inWorld[i] = true;
                    }
            });
        placeMovers();
        const auto start = Clock::now();
        library.world.performDiscreteCollisionDetection();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        tests += library.broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    }
    counters(state, traced.level, tests);
    state.counters["frames"] = static_cast<double>(trace.frames.size());
}

}  // namespace

BENCHMARK_CAPTURE(EngineStep, still, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LibraryStep, still, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EngineStep, turning, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LibraryStep, turning, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineTrace)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(LibraryTrace)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
