#include "game/progress/SaveFile.h"

#include "engine/core/Runtime.h"
#include "engine/services/Files.h"
#include "game/progress/NrbfReader.h"
#include "game/progress/NrbfWriter.h"

namespace game::saveFile {

std::string path(engine::Runtime& runtime, const char* fileName) { return runtime.dataFolder().path() + fileName; }

void write(engine::Runtime& runtime, const std::string& path, const nrbf::Object& object) {
    const std::vector<unsigned char> bytes = nrbf::write(object);
    runtime.dataFolder().keeper().replace(path, bytes.data(), bytes.size(), runtime.log());
}

std::optional<nrbf::Object> readRoot(engine::Runtime& runtime, const std::string& path, Absent absent) {
    const auto bytes = runtime.dataFolder().keeper().read(path, maxBytes);
    if (!bytes) {
        if (absent == Absent::Logged) runtime.log().info("Error 404 in " + path);
        return std::nullopt;
    }
    std::optional<nrbf::Object> root;
    try {
        root = nrbf::readRoot(*bytes);
    } catch (const nrbf::FormatError& error) {
        runtime.dataFolder().keeper().rejected(path);
        throw nrbf::FormatError(path + " is not a readable save file: " + error.what());
    }
    if (!root) logNotARecord(runtime, path, "its root is an array, not a record");
    return root;
}

void logNotARecord(engine::Runtime& runtime, const std::string& path, const std::string& problem) {
    runtime.dataFolder().keeper().rejected(path);
    runtime.log().warning(path + " loads as nothing: " + problem);
}

void loadIfPresent(engine::Component& component, const std::string& path, const std::function<void()>& load) {
    engine::Runtime& runtime = component.runtime();
    if (runtime.dataFolder().exists(path)) runtime.guarded(component, "onWake", load);
}

}  // namespace game::saveFile
