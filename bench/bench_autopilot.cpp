// The autopilot's cost: proving each level of the catalog (record, search, replay), all
// fifty on one core, and the three stages apart on the longest level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "autopilot/Autopilot.h"
#include "autopilot/Batch.h"
#include "autopilot/Recording.h"
#include "autopilot/Search.h"
#include "autopilot/Verify.h"

namespace {

// The catalog is read once, on the first call. main() makes that call while listing the levels, so
// reading the file stays out of the timings.
const engine::SceneCatalog& catalog() {
    static const engine::SceneCatalog c = [] {
        engine::SceneCatalog c;
        c.readCatalog(std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/catalog.json");
        return c;
    }();
    return c;
}

// Each iteration is a complete proof. A level without a finish is reported as an error rather than
// as a time.
void proveLevel(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        const auto report = autopilot::prove(catalog(), scene, std::nullopt, {});
        if (!report.finishable) state.SkipWithError((scene + ": " + report.problem).c_str());
        benchmark::DoNotOptimize(report.plan.cells);
    }
}

// The level list and label maxima are prepared outside the loop, so only proveAll() is timed.
void proveAllLevels(benchmark::State& state) {
    const auto levels = autopilot::levelScenes(catalog());
    std::string error;
    const auto maxima = autopilot::labelMaxima(catalog(), &error);
    for (auto _ : state) {
        const auto reports = autopilot::proveAll(catalog(), levels, maxima, {}, 1);
        benchmark::DoNotOptimize(reports.data());
    }
    state.counters["levels"] = static_cast<double>(levels.size());
}

// Records and searches once before timing, to give the later stages their input; the loop then
// times only the stage chosen: 0 record, 1 search, 2 replay.
void stages(benchmark::State& state, const std::string& scene, int stage) {
    std::string error;
    const auto recording = autopilot::record(catalog(), scene, {}, &error);
    if (!recording) {
        state.SkipWithError(error.c_str());
        return;
    }
    const autopilot::Plan plan = autopilot::search(*recording, {});
    // The route takes its frame time from the recording the inputs were searched on.
    const game::Route route{scene, recording->fall.dt, plan.inputs};
    for (auto _ : state) {
        if (stage == 0) benchmark::DoNotOptimize(autopilot::record(catalog(), scene, {}, &error));
        if (stage == 1) benchmark::DoNotOptimize(autopilot::search(*recording, {}).cells);
        if (stage == 2) benchmark::DoNotOptimize(autopilot::replay(catalog(), route, 120, &error).total);
    }
    // Both counters describe the untimed preparation, so they are the same for all three stages.
    state.counters["frames"] = static_cast<double>(recording->frames.size());
    state.counters["cells"] = static_cast<double>(plan.cells);
}

}  // namespace

// Benchmarks are registered at run time because their names come from the catalog, and this must
// happen before they are run.
int main(int argc, char** argv) {
    const auto levels = autopilot::levelScenes(catalog());
    for (const std::string& scene : levels)
        benchmark::RegisterBenchmark(("BM_ProveLevel/" + scene).c_str(), proveLevel, scene)->Unit(benchmark::kMillisecond);
    if (!levels.empty()) {
        benchmark::RegisterBenchmark("BM_ProveAllLevels", proveAllLevels)->Unit(benchmark::kSecond)->Iterations(1);
        // The last level listed is taken as the longest; nothing here measures it.
        const std::string longest = levels.back();
        // The order must match the stage numbers tested in stages().
        const char* names[] = {"Record", "Search", "Replay"};
        for (int stage = 0; stage < 3; ++stage)
            benchmark::RegisterBenchmark(("BM_" + std::string(names[stage]) + "/" + longest).c_str(), stages, longest, stage)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
