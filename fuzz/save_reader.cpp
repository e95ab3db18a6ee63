// Fuzzes the save-file reader. The bytes are first a file in a folder, read back the way
// the game reads a save file, under its size cap: a file above the cap is refused as too
// large, any other comes back whole. Then, whatever the bytes, the reader either throws
// FormatError or returns a root; a root written back out reads as the same object; every
// record class either takes the object or says why not, and a record it takes survives a
// write and a read; the per-class image codec takes a stream only when the general reader
// reads the same record from it, and writes the same bytes as the general writer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/services/Files.h"
#include "game/progress/DataAds.h"
#include "game/progress/DataCoins.h"
#include "game/progress/DataLevels.h"
#include "game/progress/DataPoints.h"
#include "game/progress/DataSprite.h"
#include "game/progress/NrbfReader.h"
#include "game/progress/NrbfRecord.h"
#include "game/progress/NrbfWriter.h"
#include "game/progress/SaveFile.h"

namespace {

using game::nrbf::Object;

template <class R>
void checkRecord(const Object& root) {
    const auto decoded = game::recordFromObject<R>(root);
    if (!decoded.record) {
        if (decoded.problem.empty()) std::abort();
        return;
    }
    const Object written = game::recordToObject(*decoded.record);
    const auto bytes = game::nrbf::write(written);
    const auto again = game::nrbf::readRoot(bytes);
    if (!again || *again != written || !game::recordFromObject<R>(*again).record) std::abort();
    if (game::nrbf::writeRecord(*decoded.record) != bytes) std::abort();
}

// Whatever the image codec takes, the general reader reads as the same record.
template <class R>
void checkImage(std::span<const unsigned char> bytes) {
    const auto fast = game::nrbf::RecordImage<R>::get().read(bytes);
    if (!fast) return;
    try {
        const auto root = game::nrbf::readRoot(bytes);
        const auto general = root ? game::recordFromObject<R>(*root).record : std::nullopt;
        if (!general || game::recordToObject(*general) != game::recordToObject(*fast)) std::abort();
    } catch (const game::nrbf::FormatError&) {
        std::abort();
    }
}

// The file as the game's savers read it: whole, or refused as too large above the cap.
void checkFileReading(const std::uint8_t* data, std::size_t size) {
    static const std::string file = fuzz::tempFolder("save") + "/cg86yTJv27bUqL6H.dat";
    engine::files::replace(file, data, size);
    try {
        const auto bytes = engine::files::read(file, game::saveFile::maxBytes);
        if (!bytes || bytes->size() != size || size > game::saveFile::maxBytes) std::abort();
        if (size > 0 && std::memcmp(bytes->data(), data, size) != 0) std::abort();
    } catch (const engine::FileError& e) {
        if (e.kind() != engine::FileError::Kind::TooLarge || size <= game::saveFile::maxBytes) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkFileReading(data, size);
    checkImage<game::DataAds>({data, size});
    checkImage<game::DataCoins>({data, size});
    checkImage<game::DataLevels>({data, size});
    checkImage<game::DataPoints>({data, size});
    checkImage<game::DataSprite>({data, size});
    std::optional<Object> root;
    try {
        root = game::nrbf::readRoot({data, size});
    } catch (const game::nrbf::FormatError&) {
        return 0;
    }
    if (!root) return 0;
    const auto again = game::nrbf::readRoot(game::nrbf::write(*root));
    if (!again || *again != *root) std::abort();
    checkRecord<game::DataAds>(*root);
    checkRecord<game::DataCoins>(*root);
    checkRecord<game::DataLevels>(*root);
    checkRecord<game::DataPoints>(*root);
    checkRecord<game::DataSprite>(*root);
    return 0;
}
