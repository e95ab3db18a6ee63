#include "app/ProgressFolders.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/services/FileKeeper.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "game/progress/SaveFile.h"

namespace app {

namespace progress = game::progress;

namespace {

using Bytes = std::vector<unsigned char>;

std::optional<Bytes> readFile(const std::string& path, std::size_t maxBytes) {
    try {
        return engine::files::read(path, maxBytes);
    } catch (const engine::FileError& e) {
        throw std::runtime_error(e.what());
    }
}

std::string settingsFile(const std::string& configDir) { return configDir + "/settings.json"; }

// A file about to change, with what it holds now.
struct Change {
    std::string path;
    std::optional<Bytes> now;
};

// Kept through the keeper the game uses for a file that failed to load, so it is kept under
// the same name and the same way: the copy is made before the file is written again (here
// with its own bytes, so that nothing changes until every file is kept).
std::string keepAside(const Change& change) {
    engine::FileKeeper keeper;
    engine::Log quiet;
    quiet.setEcho(false);
    keeper.rejected(change.path);
    try {
        keeper.replace(change.path, change.now->data(), change.now->size(), quiet);
    } catch (const engine::FileError& e) {
        throw std::runtime_error(std::string("cannot keep what is there: ") + e.what());
    }
    return "kept " + change.path + " as " + engine::FileKeeper::keptName(change.path);
}

void writeSave(const std::string& path, const std::optional<Bytes>& bytes) {
    try {
        if (bytes) {
            engine::files::replace(path, bytes->data(), bytes->size());
        } else {
            std::filesystem::remove(path);
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("cannot write ") + path + ": " + e.what());
    }
}

}  // namespace

progress::Progress gatherProgress(const std::string& dataDir, const std::string& configDir, const std::string& date) {
    progress::Progress out;
    out.date = date;
    for (const char* name : progress::saveFileNames()) {
        const std::string path = dataDir + name;
        const auto bytes = readFile(path, game::saveFile::maxBytes);
        if (!bytes) continue;
        if (const std::string problem = progress::saveProblem(name, *bytes); !problem.empty())
            throw std::runtime_error(path + " does not load (" + problem + "); the game keeps it as " +
                                     engine::FileKeeper::keptName(path) + " when it next saves it");
        out.saves[name] = *bytes;
    }
    readFile(settingsFile(configDir), engine::Settings::maxFileBytes);  // one that cannot be read is said so
    engine::Log log;
    const engine::Settings settings(configDir, log);
    for (const char* key : progress::playerSettingKeys())
        if (settings.has(key)) out.settings[key] = settings.getInt(key);
    return out;
}

std::vector<std::string> applyProgress(const progress::Progress& progress, const std::string& dataDir,
                                       const std::string& configDir) {
    std::vector<Change> changes;
    std::vector<std::pair<std::string, std::optional<Bytes>>> saves;
    for (const char* name : progress::saveFileNames()) {
        const std::string path = dataDir + name;
        const auto found = progress.saves.find(name);
        std::optional<Bytes> wanted;
        if (found != progress.saves.end()) wanted = found->second;
        std::optional<Bytes> now = readFile(path, game::saveFile::maxBytes);
        if (now == wanted) continue;
        if (now) changes.push_back({path, std::move(now)});
        saves.emplace_back(path, std::move(wanted));
    }

    const std::string settingsPath = settingsFile(configDir);
    std::optional<Bytes> settingsNow = readFile(settingsPath, engine::Settings::maxFileBytes);
    // Quiet: what it would say about a file it cannot use, the kept lines below say.
    engine::Log quiet;
    quiet.setEcho(false);
    engine::Settings settings(configDir, quiet);
    std::vector<std::pair<std::string, int>> keys;
    for (const char* key : progress::playerSettingKeys()) {
        const auto found = progress.settings.find(key);
        const int wanted = found == progress.settings.end() ? 0 : found->second;
        if (settings.getInt(key) != wanted) keys.emplace_back(key, wanted);
    }
    if (!keys.empty() && settingsNow) changes.push_back({settingsPath, std::move(settingsNow)});

    std::vector<std::string> lines;
    for (const Change& change : changes) lines.push_back(keepAside(change));
    for (const auto& [path, bytes] : saves) writeSave(path, bytes);
    for (const auto& [key, value] : keys) settings.setInt(key, value);
    // Settings logs a failed write and goes on: what is on disk tells.
    const engine::Settings written(configDir, quiet);
    for (const auto& [key, value] : keys)
        if (written.getInt(key) != value)
            throw std::runtime_error("the saves are in, but the settings could not be written to " + settingsPath);
    return lines;
}

}  // namespace app
