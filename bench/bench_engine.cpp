// The engine's cost: loading a 500-object scene, one frame of a scene with 500 moving
// colliders and the ball (the physics step included), and one frame of real play of the
// heaviest levels: the autopilot's route through the level replayed in the game, timed in
// CPU time of the game's thread over a second of play at a time, so that other work on a
// shared machine does not count (the time of its preemptions would, on a wall clock).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <string>

#include "autopilot/Autopilot.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "game/replay/Replay.h"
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

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each iteration is 60 frames of the route (from the start again when it ends, the level
// reloaded outside the timing); "frame" is the CPU time of one frame.
void RealPlayFrame(benchmark::State& state, const std::string& level) {
    support::Harness h;
    const autopilot::LevelReport proof = autopilot::prove(h.runtime().catalog(), level, std::nullopt, {});
    if (!proof.finishable) {
        state.SkipWithError(("no route through " + level + ": " + proof.problem).c_str());
        return;
    }
    constexpr std::size_t batch = 60;
    const game::Route& route = proof.route;
    std::size_t played = route.frames.size();
    double seconds = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        if (played + batch > route.frames.size()) {
            if (!h.load(level) || !game::startReplay(h.runtime(), route)) {
                state.SkipWithError("the route no longer replays");
                return;
            }
            played = 0;
        }
        const double start = threadSeconds();
        for (std::size_t i = 0; i < batch; ++i) h.runtime().frame(route.dt);
        const double spent = threadSeconds() - start;
        state.SetIterationTime(spent);
        seconds += spent;
        frames += batch;
        played += batch;
    }
    state.counters["frame_us"] = frames ? seconds / static_cast<double>(frames) * 1e6 : 0;
    state.counters["objects"] = static_cast<double>(h.runtime().objects().size());
    state.counters["route"] = static_cast<double>(route.frames.size());
}

}  // namespace

int main(int argc, char** argv) {
    for (int n = 40; n <= 50; ++n) {
        const std::string level = "Level " + std::to_string(n);
        benchmark::RegisterBenchmark(("RealPlayFrame/" + level).c_str(), RealPlayFrame, level)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
