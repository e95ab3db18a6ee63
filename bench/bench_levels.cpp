// Every scene of the catalog: the time to load it (the previous scene torn down, the file
// read and parsed, every object created, woken and started), and for each level the time of
// one frame of play (engine and game logic, headless, no drawing) while the ball falls,
// steered to and fro. A run that ends (a crash or a landing) is replaced, outside the
// timing, by a new one from another height of the shaft, so the frames measured cover the
// whole level. At the end the heaviest level is named with its share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Joystick.h"
#include "game/assembly/Vocabulary.h"
#include "game/ball/player.h"
#include "support/Harness.h"

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr int startHeights = 10;

std::vector<std::string> levelNames() {
    std::vector<std::string> names;
    support::Harness h;
    for (int n = game::scenes::firstLevel; n <= game::scenes::lastLevel; ++n)
        if (h.runtime().catalog().has(game::scenes::level(n))) names.push_back(game::scenes::level(n));
    return names;
}

void LoadScene(benchmark::State& state, const std::string& scene) {
    support::Harness h;
    if (!h.load(scene)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(h.load(scene));
    state.counters["objects"] = static_cast<double>(h.runtime().objects().size());
}

// One level's runs: each starts past the countdown at the next of ten heights between the
// ball's start and the floors.
class Runs {
public:
    Runs(support::Harness& h, std::string scene) : h_(h), scene_(std::move(scene)) {}

    bool begin() {
        if (!h_.load(scene_)) return false;
        engine::GameObject& ball = h_.object(game::names::Player);
        top_ = ball.transform().position().y;
        floor_ = top_;
        for (const char* tag : {game::tags::White, game::tags::Grey, game::tags::Black})
            for (const auto& f : h_.runtime().activeWithTag(tag)) floor_ = std::min(floor_, f->transform().position().y);
        return restart();
    }

    // Loads the level again and skips its countdown; the first run starts at the top.
    bool restart() {
        if (runs_ > 0 && !h_.load(scene_)) return false;
        engine::GameObject& ball = h_.object(game::names::Player);
        controller_ = ball.find<game::player>();
        if (!controller_) return false;
        controller_->currentTime = 1.01f;  // the countdown ends in the next frame
        h_.frames(1, frameTime);
        const float share = static_cast<float>(runs_ % startHeights) / startHeights;
        engine::Vec3 p = ball.transform().position();
        p.y = top_ - share * (top_ - floor_ - 2.0f);
        ball.transform().setPosition(p);
        ++runs_;
        return true;
    }

    bool ended() const { return controller_->gameOver || controller_->levelFinish; }
    // The joystick swings slowly through every direction, as a player's thumb might.
    void steer() {
        t_ += frameTime;
        h_.joystick(std::sin(1.3f * t_), std::cos(0.9f * t_));
    }
    int runs() const { return runs_; }

private:
    support::Harness& h_;
    std::string scene_;
    game::player* controller_ = nullptr;
    float top_ = 0, floor_ = 0, t_ = 0;
    int runs_ = 0;
};

void PlayFrame(benchmark::State& state, const std::string& scene) {
    support::Harness h;
    Runs runs(h, scene);
    if (!runs.begin()) {
        state.SkipWithError("the level does not load or has no ball");
        return;
    }
    // The level as loaded: the clean-up removes obstacles the ball has passed.
    state.counters["objects"] = static_cast<double>(h.runtime().objects().size());
    state.counters["obstacles"] = static_cast<double>(h.runtime().countActiveWithTag(game::tags::Obstacle));
    for (auto _ : state) {
        if (runs.ended() && !runs.restart()) {
            state.SkipWithError("the level stopped loading");
            return;
        }
        runs.steer();
        const auto start = std::chrono::steady_clock::now();
        h.runtime().frame(frameTime);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["runs"] = runs.runs();
}

// The console's table, then the heaviest level's frame and the slowest load.
class Summary : public benchmark::ConsoleReporter {
public:
    Summary() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& r : reports) {
            if (r.error_occurred || r.iterations == 0) continue;
            const std::string name = r.benchmark_name();
            const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            Best& best = name.rfind("PlayFrame/", 0) == 0 ? heaviestFrame_ : slowestLoad_;
            if (seconds > best.seconds) best = {name, seconds};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!heaviestFrame_.name.empty())
            std::printf("heaviest level: %s, %.1f us per frame = %.3f %% of a 60 Hz frame\n",
                        heaviestFrame_.name.c_str(), heaviestFrame_.seconds * 1e6, heaviestFrame_.seconds * 60 * 100);
        if (!slowestLoad_.name.empty())
            std::printf("slowest load: %s, %.2f ms\n", slowestLoad_.name.c_str(), slowestLoad_.seconds * 1e3);
    }

private:
    struct Best {
        std::string name;
        double seconds = 0;
    };
    Best heaviestFrame_, slowestLoad_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("LoadScene/Menu", LoadScene, std::string(game::scenes::Menu))
        ->Unit(benchmark::kMillisecond);
    const std::vector<std::string> levels = levelNames();
    for (const std::string& level : levels)
        benchmark::RegisterBenchmark(("LoadScene/" + level).c_str(), LoadScene, level)->Unit(benchmark::kMillisecond);
    for (const std::string& level : levels)
        benchmark::RegisterBenchmark(("PlayFrame/" + level).c_str(), PlayFrame, level)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    return 0;
}
