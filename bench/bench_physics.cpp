// The cost of one physics step in the heaviest kind of level: 500 boxes spread along y
// 0..500 swinging sideways (each one's bounds refreshed every step) and the ball falling
// among them. Reports the time per step and the shape tests the ball made.
//
// And the cost of tearing a scene down: N boxes 1,000 units high (each in 500 slices of
// the grid, every slice shared by all) leave the world, all at once as the next scene
// loads, or destroyed one by one from the last added. Peer: the same cases on the world
// that searched each slice (and the runtime that searched each tag's list) for what it
// removed, quadratic in N; on the shared 15-core machine, Release, 3 iterations each:
//
//   case                  peer 4,000   peer 20,000   now 4,000   now 20,000
//   nextScene               355 ms       8,759 ms       6.3 ms      58.5 ms
//   backwards               708 ms      21,345 ms       4.5 ms      55.7 ms
//
// Bar: 20,000 boxes go in under 0.5 s, and the time per box (perCollider) grows less than
// 3x from 4,000 to 20,000 (the slices' entries grow from 2 to 10 million, past the caches;
// the peer's grew 5x and 6x). Both met: 1.6 to 2.9 us and 1.1 to 2.8 us per box.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/Harness.h"

namespace {

constexpr int obstacleCount = 500;

std::string heavyScene() {
    std::string s = R"({"format": 1, "objects": [
      {"id": 1, "name": "Player", "transform": {"position": [0, 250, 0]},
       "rigidBody": {}, "sphereCollider": {"radius": 0.5}})";
    for (int i = 0; i < obstacleCount; ++i) {
        s += R"(, {"id": )" + std::to_string(i + 2) + R"(, "name": "Obstacle",
          "transform": {"position": [0, )" + std::to_string(i) + R"(, 0], "scale": [2, 0.5, 2]},
          "boxCollider": {}})";
    }
    return s + "]}";
}

struct Level {
    support::Harness h;
    std::vector<engine::Transform*> obstacles;
    engine::Transform* ball = nullptr;

    Level() {
        h.addSceneText("Heavy", heavyScene());
        h.load("Heavy");
        for (const auto& o : h.runtime().objects()) {
            if (o->name() == "Obstacle") obstacles.push_back(&o->transform());
            if (o->name() == "Player") ball = &o->transform();
        }
    }
};

// Every obstacle swings along x and the ball falls through the level, so each step
// refreshes all 500 bounds and queries a new part of the grid.
void PhysicsStep500Moving(benchmark::State& state) {
    Level level;
    engine::PhysicsWorld& physics = level.h.runtime().physics();
    std::vector<engine::PhysicsEvent> events;
    float phase = 0;
    float y = 500;
    for (auto _ : state) {
        phase += engine::Runtime::physicsStep;
        for (std::size_t i = 0; i < level.obstacles.size(); ++i)
            level.obstacles[i]->setPosition({3.0f * std::sin(phase + 0.1f * static_cast<float>(i)),
                                             static_cast<float>(i), 0});
        level.ball->setPosition({0, y, 0});
        y = y < 1 ? 500 : y - 0.3f;
        events.clear();
        physics.step(events);
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["shapeTests"] = static_cast<double>(physics.lastNarrowTests());
}
BENCHMARK(PhysicsStep500Moving)->Unit(benchmark::kMicrosecond);

// Only the ball moves: the cost of the step itself when the level stands still.
void PhysicsStep500Still(benchmark::State& state) {
    Level level;
    engine::PhysicsWorld& physics = level.h.runtime().physics();
    std::vector<engine::PhysicsEvent> events;
    float y = 500;
    for (auto _ : state) {
        level.ball->setPosition({0, y, 0});
        y = y < 1 ? 500 : y - 0.3f;
        events.clear();
        physics.step(events);
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["shapeTests"] = static_cast<double>(physics.lastNarrowTests());
}
BENCHMARK(PhysicsStep500Still)->Unit(benchmark::kMicrosecond);

std::string tallScene(int count) {
    std::string s = R"({"format": 1, "objects": [)";
    for (int i = 0; i < count; ++i) {
        s += (i ? ", " : "") + std::string(R"({"id": )") + std::to_string(i + 1) + R"(, "name": "Tall",
          "transform": {"position": [)" + std::to_string(i % 100) + R"(, 0, 0], "scale": [0.5, 1000, 0.5]},
          "boxCollider": {}})";
    }
    return s + "]}";
}

// Loads N tall boxes untimed, then times their removal: all at once by the next scene's
// load (in the order they were added), or destroyed one by one from the last added to the
// first, as a clean-up that walks a list backwards does, and taken out at the frame's end.
void SceneTeardownTall(benchmark::State& state, bool backwards) {
    const int count = static_cast<int>(state.range(0));
    support::Harness h;
    h.addSceneText("Tall", tallScene(count));
    h.addSceneText("Empty", R"({"format": 1, "objects": []})");
    for (auto _ : state) {
        state.PauseTiming();
        h.load("Tall");
        h.frames(1, engine::Runtime::physicsStep);  // a physics step places every box in its slices
        std::vector<engine::GameObject*> objects;
        for (const auto& o : h.runtime().objects()) objects.push_back(o.get());
        state.ResumeTiming();
        if (backwards) {
            for (auto it = objects.rbegin(); it != objects.rend(); ++it) h.runtime().destroy(**it);
            h.frames(1, engine::Runtime::physicsStep);
        } else {
            h.load("Empty");
        }
        if (h.runtime().physics().colliderCount() != 0) state.SkipWithError("colliders left after the teardown");
    }
    state.counters["perCollider"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(SceneTeardownTall, nextScene, false)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(SceneTeardownTall, backwards, true)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
