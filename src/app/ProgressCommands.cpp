#include "app/ProgressCommands.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/Options.h"
#include "engine/services/DataFolder.h"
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

int exportProgress(const Options& options) {
    const std::string& file = options.exportProgress;
    try {
        if (!std::filesystem::is_directory(options.dataDir))
            throw std::runtime_error("there is no data folder " + options.dataDir);
        const progress::Progress held = gatherProgress(options.dataDir, options.configDir, progress::utcDate(std::time(nullptr)));
        const Bytes bytes = progress::write(held);
        engine::files::replace(file, bytes.data(), bytes.size());
        std::printf("exported %zu saves and %zu settings of %s to %s\n", held.saves.size(), held.settings.size(),
                    options.dataDir.c_str(), file.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dropshaft: cannot export the progress: %s\n", e.what());
        return 1;
    }
}

int importProgress(const Options& options) {
    const std::string& file = options.importProgress;
    try {
        const auto bytes = readFile(file, progress::maxFileBytes);
        if (!bytes) throw std::runtime_error(file + ": no such file");
        const progress::ReadResult read = progress::read(*bytes);
        if (!read.progress) throw std::runtime_error(file + ": " + read.problem);
        engine::DataFolder data(options.dataDir);
        try {
            data.ensure();
        } catch (const engine::FileError& e) {
            throw std::runtime_error(e.what());
        }
        // A game playing on the folder would write its own progress over the imported one.
        std::string error;
        if (data.lock(&error) != engine::DataFolder::Lock::Held) throw std::runtime_error(error);
        for (const std::string& line : applyProgress(*read.progress, options.dataDir, options.configDir))
            std::printf("%s\n", line.c_str());
        std::printf("imported the progress of %s from %s\n", read.progress->date.c_str(), file.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dropshaft: cannot import the progress: %s\n", e.what());
        return 1;
    }
}

}  // namespace app
