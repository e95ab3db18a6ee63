/*
 * Carries out the export and the import of a progress file as one-shot commands whose result is
 * the exit status. Export gathers the folders into one Progress, encodes it and writes it out;
 * import decodes the file first, then locks the data folder and applies it. Failures are thrown as
 * exceptions up to one catch per command. Neither command fills in an empty folder name, so the
 * options must already hold the real folders.
 */
#include "app/ProgressCommands.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "app/Options.h"
#include "app/ProgressFolders.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"

namespace app {

namespace progress = game::progress;

using Bytes = std::vector<unsigned char>;

int exportProgress(const Options& options) {
    const std::string& file = options.exportProgress;
    try {
        // gatherProgress skips saves that are absent, so without this test a mistyped folder would
        // give an export with no saves and report success.
        if (!std::filesystem::is_directory(options.dataDir))
            throw std::runtime_error("there is no data folder " + options.dataDir);
        // Everything is gathered and encoded before the target file is touched, so a save that
        // does not load leaves an earlier export as it was.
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
        const auto bytes = engine::files::read(file, progress::maxFileBytes);
        if (!bytes) throw std::runtime_error(file + ": no such file");
        // Decoded before the data folder is created or locked, so a file that holds no progress
        // changes nothing there.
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
        // applyProgress runs to its end before the first line is printed; if it throws, no kept
        // file is listed.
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
