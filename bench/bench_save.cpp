// Save records: encoding and decoding in memory, and a save plus a load through the data
// folder (atomic replace with its fsyncs, then a capped read).
#include <benchmark/benchmark.h>

#include "game/progress/DataAds.h"
#include "game/progress/DataCoins.h"
#include "game/progress/DataLevels.h"
#include "game/progress/DataPoints.h"
#include "game/progress/DataSprite.h"
#include "game/progress/NrbfReader.h"
#include "game/progress/NrbfWriter.h"
#include "game/progress/SaveFile.h"
#include "support/Harness.h"

namespace {

template <class T>
void fill(T& member, unsigned seed) {
    if constexpr (std::is_same_v<T, int>) {
        member = static_cast<int>(seed * 2654435761u);
    } else if constexpr (std::is_same_v<T, bool>) {
        member = seed % 3 == 0;
    } else {
        for (std::size_t i = 0; i < member.size(); ++i) fill(member[i], seed + static_cast<unsigned>(i));
    }
}

template <class R>
R someRecord() {
    R record;
    unsigned seed = 1;
    std::apply([&](const auto&... field) { (fill(record.*field.member, seed++), ...); }, game::RecordLayout<R>::fields);
    return record;
}

template <class R>
void encode(benchmark::State& state) {
    const R record = someRecord<R>();
    for (auto _ : state) benchmark::DoNotOptimize(game::nrbf::write(game::recordToObject(record)));
}

template <class R>
void decode(benchmark::State& state) {
    const auto bytes = game::nrbf::write(game::recordToObject(someRecord<R>()));
    for (auto _ : state) {
        auto root = game::nrbf::readRoot(bytes);
        benchmark::DoNotOptimize(game::recordFromObject<R>(*root));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

template <class R>
void saveAndLoad(benchmark::State& state) {
    support::Harness h;
    const std::string path = h.dataDir() + "/bench.save";
    const R record = someRecord<R>();
    for (auto _ : state) {
        game::saveFile::save(h.runtime(), path, record);
        benchmark::DoNotOptimize(game::saveFile::load<R>(h.runtime(), path, game::saveFile::Absent::Silent));
    }
}

BENCHMARK_TEMPLATE(encode, game::DataAds);
BENCHMARK_TEMPLATE(encode, game::DataCoins);
BENCHMARK_TEMPLATE(encode, game::DataLevels);
BENCHMARK_TEMPLATE(encode, game::DataPoints);
BENCHMARK_TEMPLATE(encode, game::DataSprite);
BENCHMARK_TEMPLATE(decode, game::DataAds);
BENCHMARK_TEMPLATE(decode, game::DataCoins);
BENCHMARK_TEMPLATE(decode, game::DataLevels);
BENCHMARK_TEMPLATE(decode, game::DataPoints);
BENCHMARK_TEMPLATE(decode, game::DataSprite);
BENCHMARK_TEMPLATE(saveAndLoad, game::DataAds)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(saveAndLoad, game::DataCoins)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(saveAndLoad, game::DataLevels)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(saveAndLoad, game::DataPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(saveAndLoad, game::DataSprite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
