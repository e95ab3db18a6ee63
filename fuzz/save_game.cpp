// Fuzz target: the bytes are a save file of a real game. The first byte picks which of the
// five files it is (the rest is its content); the game then plays the real menu and a real
// level on that data folder for a few frames each and quits, so every component that loads
// or writes that file meets it: on wake, on its saves and on quit. Nothing may crash, and a
// file the game could not load must survive: after the run it holds the input, or the input
// was kept as NAME.bad. Only a file that loads as its record may be written anew.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "device/headless/Headless.h"
#include "engine/services/FileKeeper.h"
#include "engine/services/Files.h"
#include "game/assembly/Game.h"
#include "game/progress/DataAds.h"
#include "game/progress/DataCoins.h"
#include "game/progress/DataLevels.h"
#include "game/progress/DataPoints.h"
#include "game/progress/DataSprite.h"
#include "game/progress/NrbfReader.h"
#include "game/progress/SaveFile.h"

namespace {

const char* const saveFiles[] = {"/yth545rreEEF.sfr", "/cg86yTJv27bUqL6H.dat", "/pa49YNaux4ZBHapT.save",
                                 "/EfXsttbF4ywZj98K.save", "/ggr8d93UF.ski"};
const char* const playedScenes[] = {"Menu", "Level 1"};
constexpr int framesPerScene = 8;

std::vector<unsigned char> contentOf(const std::string& path) {
    return engine::files::read(path, 1 << 20).value_or(std::vector<unsigned char>{});
}

template <class R>
bool loadsAs(const std::vector<unsigned char>& bytes) {
    try {
        const auto root = game::nrbf::readRoot(bytes);
        return root && game::recordFromObject<R>(*root).record.has_value();
    } catch (const game::nrbf::FormatError&) {
        return false;
    }
}

// Whether the game takes these bytes as the record of the file with this index.
bool loadsAsItsRecord(int file, const std::vector<unsigned char>& bytes) {
    if (bytes.size() > game::saveFile::maxBytes) return false;
    switch (file) {
        case 0: return loadsAs<game::DataAds>(bytes);
        case 1: return loadsAs<game::DataCoins>(bytes);
        case 2: return loadsAs<game::DataLevels>(bytes);
        case 3: return loadsAs<game::DataPoints>(bytes);
        default: return loadsAs<game::DataSprite>(bytes);
    }
}

struct Fixed {
    Fixed() {
        // The scenes are read once; each input loads them from memory.
        engine::SceneCatalog files;
        if (!files.readCatalog(std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/catalog.json").empty()) std::abort();
        for (const char* name : playedScenes) {
            std::string error;
            const auto source = files.source(name, &error);
            if (!source) std::abort();
            game.catalog.addText(name, source->text, source->file);
        }
    }
    std::string folder = fuzz::tempFolder("game");
    device::Headless device;
    game::Game game{{folder, "", false}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixed fixed;
    if (size == 0) return -1;
    for (const char* name : saveFiles) {
        std::filesystem::remove(fixed.folder + name);
        std::filesystem::remove(engine::FileKeeper::keptName(fixed.folder + name));
    }
    const int file = data[0] % 5;
    const std::string path = fixed.folder + saveFiles[file];
    const std::vector<unsigned char> input(data + 1, data + size);
    engine::files::replace(path, input.data(), input.size());

    fixed.game.log.clear();
    engine::Runtime& runtime = fixed.game.start(fixed.device.services());
    for (const char* scene : playedScenes) {
        if (!runtime.loadSceneNow(scene)) std::abort();
        for (int frame = 0; frame < framesPerScene; ++frame) runtime.frame(1.0f / 60.0f);
    }
    runtime.quit();
    fixed.game.stop();
    // A file the game could not take is still there, in place or kept.
    if (loadsAsItsRecord(file, input)) return 0;
    const std::string kept = engine::FileKeeper::keptName(path);
    if (contentOf(path) != input && !(engine::files::exists(kept) && contentOf(kept) == input)) __builtin_trap();
    return 0;
}
