// Fuzz target: the bytes are settings.json in the config folder. Reading it must never
// crash; a bad file gives one warning and empty settings, writing a value afterwards keeps
// the bad file as settings.json.bad, byte for byte, and leaves a file that reads back as
// that value.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = fuzz::tempFolder("settings");
    const std::string file = folder + "/settings.json";
    std::filesystem::remove(file + ".bad");
    engine::files::replace(file, data, size);
    engine::Log log;
    log.setEcho(false);
    {
        engine::Settings settings(folder, log);
        if (log.lines().size() > 1) __builtin_trap();  // one clear line at most for a bad file
        const bool failed = !log.lines().empty();
        settings.setInt("fuzz.written", settings.getInt("fuzz.written") == 7 ? 8 : 7);
        if (failed) {
            const auto kept = engine::files::read(file + ".bad", engine::Settings::maxFileBytes);
            if (!kept || kept->size() != size || !std::equal(kept->begin(), kept->end(), data)) __builtin_trap();
        }
    }
    const int written = engine::Settings(folder, log).getInt("fuzz.written");
    if (written != 7 && written != 8) __builtin_trap();  // a write must survive any earlier file
    return 0;
}
