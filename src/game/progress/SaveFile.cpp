/*
 * Connects the save templates to the engine: bytes go through the data folder's keeper, which is
 * also told when a file that was read turns out not to decode.
 */
#include "game/progress/SaveFile.h"

#include "engine/core/Platform.h"

namespace game::saveFile {

// Adds no separator, so fileName must bring its own leading slash.
std::string path(engine::Platform& runtime, const char* fileName) { return runtime.dataFolder().path() + fileName; }

void write(engine::Platform& runtime, const std::string& path, const std::vector<unsigned char>& bytes) {
    runtime.dataFolder().keeper().replace(path, bytes.data(), bytes.size(), runtime.log());
}

std::optional<std::vector<unsigned char>> read(engine::Platform& runtime, const std::string& path, Absent absent) {
    auto bytes = runtime.dataFolder().keeper().read(path, maxBytes);
    if (!bytes && absent == Absent::Logged) runtime.log().info("Error 404 in " + path);
    return bytes;
}

void rethrowWithPath(engine::Platform& runtime, const std::string& path) {
    try {
        // Call this from inside a catch block: with no exception in flight, a bare throw ends the
        // program. Exceptions other than FormatError pass through unchanged.
        throw;
    } catch (const nrbf::FormatError& error) {
        runtime.dataFolder().keeper().rejected(path);
        throw nrbf::FormatError(path + " is not a readable save file: " + error.what());
    }
}

void logNotARecord(engine::Platform& runtime, const std::string& path, const std::string& problem) {
    runtime.dataFolder().keeper().rejected(path);
    runtime.log().warning(path + " loads as nothing: " + problem);
}

void loadIfPresent(engine::Component& component, const std::string& path, const std::function<void()>& load) {
    engine::Platform& runtime = component.runtime();
    // Checking first means an absent file neither runs load nor logs a line.
    if (runtime.dataFolder().exists(path)) runtime.guarded(component, "onWake", load);
}

}  // namespace game::saveFile
