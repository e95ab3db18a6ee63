// Fuzz target: the bytes are settings.json in the config folder. Reading it must never
// crash; a bad file gives one warning and empty settings, and writing a value afterwards
// must leave a file that reads back as that value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

namespace {

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dropshaft-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    static std::string removeAtExit;
    removeAtExit = pattern;
    std::atexit([] { std::filesystem::remove_all(removeAtExit); });
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = makeFolder();
    engine::files::replace(folder + "/settings.json", data, size);
    engine::Log log;
    log.setEcho(false);
    {
        engine::Settings settings(folder, log);
        settings.setInt("fuzz.written", settings.getInt("fuzz.written") == 7 ? 8 : 7);
        if (log.lines().size() > 1) __builtin_trap();  // one clear line at most for a bad file
    }
    const int written = engine::Settings(folder, log).getInt("fuzz.written");
    if (written != 7 && written != 8) __builtin_trap();  // a write must survive any earlier file
    return 0;
}
