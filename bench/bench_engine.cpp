// The engine's cost: loading a 500-object scene, and one frame of a scene with 500 moving
// colliders and the ball (the physics step included, as in the heaviest level).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "support/Harness.h"

namespace {

// Moves its object back and forth along x, like the game's oscillating obstacles.
class swinger : public engine::Component {
public:
    float phase = 0;
    void eachFrame() override {
        phase += runtime().frameTime();
        auto p = transform().position();
        p.x = 3.0f * std::sin(phase);
        transform().setPosition(p);
    }
    static const engine::ClassInfo& classInfo() {
        static const auto info =
            engine::ClassBuilder<swinger>("swinger").field("phase", &swinger::phase).build();
        return info;
    }
};

std::string sceneOf(int obstacles) {
    std::string s = R"({"format": 1, "objects": [
      {"id": 1, "name": "Player", "tag": "Player", "transform": {"position": [0, 510, 0]},
       "rigidBody": {}, "sphereCollider": {"radius": 0.5}, "mesh": {"shape": "sphere", "material": "ball"}})";
    for (int i = 0; i < obstacles; ++i) {
        s += R"(, {"id": )" + std::to_string(i + 2) + R"(, "name": "Obstacle", "tag": "Obstacle",
          "transform": {"position": [0, )" + std::to_string(i) + R"(, 0], "scale": [2, 0.5, 2]},
          "boxCollider": {}, "mesh": {"shape": "box", "material": "obstacle"},
          "components": [{"class": "swinger", "fields": {"phase": )" + std::to_string(i * 0.1) + "}}]}";
    }
    return s + "]}";
}

void LoadScene500(benchmark::State& state) {
    support::Harness h;
    h.addClass(swinger::classInfo());
    h.addSceneText("Heavy", sceneOf(500));
    for (auto _ : state) benchmark::DoNotOptimize(h.load("Heavy"));
}
BENCHMARK(LoadScene500)->Unit(benchmark::kMillisecond);

void Frame500MovingColliders(benchmark::State& state) {
    support::Harness h;
    h.addClass(swinger::classInfo());
    h.addSceneText("Heavy", sceneOf(500));
    h.load("Heavy");
    h.frames(2);
    auto& ball = h.object("Player").transform();
    float y = 250;
    for (auto _ : state) {
        ball.setPosition({0, y, 0});
        h.frames(1, 0.02f);  // one physics step every frame
        y = y < 1 ? 250 : y - 0.3f;
    }
}
BENCHMARK(Frame500MovingColliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
