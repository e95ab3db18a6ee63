// The cost of one physics step in the heaviest kind of level: 500 boxes spread along y
// 0..500 swinging sideways (each one's bounds refreshed every step) and the ball falling
// among them. Reports the time per step and the shape tests the ball made.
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

}  // namespace

BENCHMARK_MAIN();
