// Save records: each reference stream (tests/fixtures/nrbf/*.bin) decoded from memory and its
// record encoded back, through the codec the savers use (nrbf::readRecord, writeRecord);
// the same decode and encode through the general object-tree reader and writer, which
// every stream of another layout takes; and a save plus a load through the data folder
// (atomic replace with its fsyncs, then a capped read).
// Names: decode/FILE, encode/FILE, generalDecode/FILE, generalEncode/FILE, saveAndLoad<R>.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/progress/DataAds.h"
#include "game/progress/DataCoins.h"
#include "game/progress/DataLevels.h"
#include "game/progress/DataPoints.h"
#include "game/progress/DataSprite.h"
#include "game/progress/NrbfRecord.h"
#include "game/progress/SaveFile.h"
#include "support/Harness.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Binary mode and stream-buffer iterators keep every byte as stored, with no newline translation
// and no skipped whitespace. A file that cannot be opened gives an empty vector.
Bytes readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both encode benchmarks call this before their timing loop, so the decoding it does is not part
// of their figures. A stream that does not decode throws with the codec's own problem text.
template <class R>
R recordOf(const Bytes& bytes) {
    auto decoded = game::nrbf::readRecord<R>(bytes);
    if (!decoded.record) throw std::runtime_error(decoded.problem);
    return *decoded.record;
}

template <class R>
void decode(benchmark::State& state, const Bytes& bytes) {
    for (auto _ : state) benchmark::DoNotOptimize(game::nrbf::readRecord<R>(bytes));
    // The total over the whole run, from which the library derives bytes per second: 1000
    // iterations over a 200-byte stream count as 200000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

template <class R>
void encode(benchmark::State& state, const Bytes& bytes) {
    const R record = recordOf<R>(bytes);
    // Compared once, ahead of the loop, so the time reported is for an encoding that reproduces
    // the reference stream byte for byte.
    if (game::nrbf::writeRecord(record) != bytes) throw std::runtime_error("the record does not encode to its stream");
    for (auto _ : state) benchmark::DoNotOptimize(game::nrbf::writeRecord(record));
}

template <class R>
void generalDecode(benchmark::State& state, const Bytes& bytes) {
    // Each iteration times two stages together: parsing the bytes to a root object, then
    // converting that object to R.
    for (auto _ : state) {
        auto root = game::nrbf::readRoot(bytes);
        benchmark::DoNotOptimize(game::recordFromObject<R>(*root));
    }
}

template <class R>
void generalEncode(benchmark::State& state, const Bytes& bytes) {
    const R record = recordOf<R>(bytes);
    // The conversion to an object tree sits inside the timed expression, so it counts along with
    // the writing.
    for (auto _ : state) benchmark::DoNotOptimize(game::nrbf::write(game::recordToObject(record)));
}

template <class R>
void saveAndLoad(benchmark::State& state) {
    support::Harness h;
    const std::string path = h.dataDir() + "/bench.save";
    // A value-initialised record, so these figures are for default contents and do not depend on
    // the reference streams.
    const R record{};
    for (auto _ : state) {
        game::saveFile::save(h.runtime(), path, record);
        benchmark::DoNotOptimize(game::saveFile::load<R>(h.runtime(), path, game::saveFile::Absent::Silent));
    }
}

template <class R>
void registerFile(const std::string& name, const Bytes& bytes) {
    // RegisterBenchmark stores its own copy of the bytes with the function, so the caller's vector
    // may go out of scope before the benchmarks run.
    benchmark::RegisterBenchmark(("decode/" + name).c_str(), decode<R>, bytes);
    benchmark::RegisterBenchmark(("encode/" + name).c_str(), encode<R>, bytes);
    benchmark::RegisterBenchmark(("generalDecode/" + name).c_str(), generalDecode<R>, bytes);
    benchmark::RegisterBenchmark(("generalEncode/" + name).c_str(), generalEncode<R>, bytes);
}

// The top-level reference streams, by file name (the class is the part before "_").
void registerReferenceStreams() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(support::fixturePath("nrbf")))
        if (entry.path().extension() == ".bin") files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the order of the report stable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        // A stem such as "DataCoins_full" gives "DataCoins". Without an underscore find returns
        // npos and the whole stem is the class name.
        const std::string className = name.substr(0, name.find('_'));
        const Bytes bytes = readBytes(file);
        // The class name picks the template argument, so at most one of these tests matches, and a
        // file of any other class registers nothing.
        if (className == "DataAds") registerFile<game::DataAds>(name, bytes);
        if (className == "DataCoins") registerFile<game::DataCoins>(name, bytes);
        if (className == "DataLevels") registerFile<game::DataLevels>(name, bytes);
        if (className == "DataPoints") registerFile<game::DataPoints>(name, bytes);
        if (className == "DataSprite") registerFile<game::DataSprite>(name, bytes);
    }
}

// These register during static initialisation, before main adds the streams, and so come first in
// the run.
BENCHMARK_TEMPLATE(saveAndLoad, game::DataAds)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(saveAndLoad, game::DataCoins)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(saveAndLoad, game::DataLevels)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(saveAndLoad, game::DataPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(saveAndLoad, game::DataSprite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The streams are only known once the folder is read, so they are registered here, before
    // RunSpecifiedBenchmarks picks what to run.
    registerReferenceStreams();
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv; anything left over is reported and ends the
    // program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
