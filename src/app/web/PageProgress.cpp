// The page's "Export progress" and "Import progress" (web/page.js, device/web/boot.js): the
// progress file of the browser's folders, made and applied by the desktop game's own code.
// Both answer with a line of JSON the page reads.
#include <emscripten/emscripten.h>

#include <ctime>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ProgressFolders.h"
#include "app/web/WebFolders.h"
#include "engine/services/Files.h"

namespace {

namespace progress = game::progress;

// What boot.js reads of a chosen file at most (1 MiB): more than any progress file.
constexpr std::size_t pageReadBytes = 1024 * 1024;
static_assert(pageReadBytes > progress::maxFileBytes);

const char* answer(const nlohmann::json& json) {
    static std::string text;
    text = json.dump();
    return text.c_str();
}

}  // namespace

extern "C" {

// Writes the progress file to PATH (outside /persist): {"saves": N, "settings": N}, or
// {"failed": why} when a save there does not load.
EMSCRIPTEN_KEEPALIVE const char* dropshaft_export_progress(const char* path) {
    try {
        const progress::Progress held =
            app::gatherProgress(app::web::dataDir, app::web::configDir, progress::utcDate(std::time(nullptr)));
        const std::vector<unsigned char> bytes = progress::write(held);
        engine::files::replace(path, bytes.data(), bytes.size());
        return answer({{"saves", held.saves.size()}, {"settings", held.settings.size()}, {"date", held.date}});
    } catch (const std::exception& e) {
        return answer({{"failed", e.what()}});
    }
}

// Reads the file at PATH and, when it is a whole progress file of this game, makes the
// folders hold it, keeping what was there aside: {"imported": its date, "kept": [lines]}.
// {"refused": why} changed nothing; {"failed": why} may have changed some of the files in
// memory, so the page must not store them.
EMSCRIPTEN_KEEPALIVE const char* dropshaft_import_progress(const char* path) {
    progress::ReadResult read;
    try {
        // The page hands over at most pageReadBytes of the player's file, so that one too
        // large is still read far enough to be refused in the reader's words.
        const auto bytes = engine::files::read(path, pageReadBytes);
        if (!bytes) return answer({{"refused", "the file could not be read"}});
        read = progress::read(*bytes);
    } catch (const std::exception& e) {
        return answer({{"refused", e.what()}});
    }
    if (!read.progress) return answer({{"refused", read.problem}});
    try {
        const std::vector<std::string> kept = app::applyProgress(*read.progress, app::web::dataDir, app::web::configDir);
        return answer({{"imported", read.progress->date}, {"kept", kept}});
    } catch (const std::exception& e) {
        return answer({{"failed", e.what()}});
    }
}

}  // extern "C"
