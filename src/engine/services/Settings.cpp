#include "engine/services/Settings.h"

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/Files.h"
#include "engine/services/JsonDepth.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Whole numbers only, and only those a 32-bit int holds: the parser keeps numbers above
// the signed 64-bit range as unsigned, which must not wrap round to negative values.
bool fitsInt(const nlohmann::json& value) {
    // Non-negative numbers are parsed as unsigned, so 3000000000 is refused here for exceeding
    // 2147483647.
    if (value.is_number_unsigned()) return value.get<unsigned long long>() <= std::numeric_limits<int>::max();
    // Leaves the negative integers; 1.0, true and strings are turned away.
    if (!value.is_number_integer()) return false;
    const long long v = value.get<long long>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

Settings::Settings(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {
    // file_ stays empty too, which is how save() knows to write nothing.
    if (folder_.empty()) return;
    file_ = folder_ + "/settings.json";
    files::removeLeftovers(folder_);
    load();
}

std::string Settings::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/dropshaft";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/dropshaft";
    return ".dropshaft-config";
}

int Settings::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    // Stored before saving, so the new value holds for this run even when the write fails.
    values_[key] = value;
    save();
}

void Settings::load() {
    std::optional<std::vector<unsigned char>> bytes;
    try {
        bytes = keeper_.read(file_, maxFileBytes);
    } catch (const FileError& e) {
        // No rejected() call is needed: the keeper noted the failure as it threw.
        log_.warning(std::string("settings: ") + e.what() + "; starting with empty settings");
        return;
    }
    // No file yet, as on a first launch, is not worth a warning.
    if (!bytes) return;
    const std::string text(bytes->begin(), bytes->end());
    // Has to run before parse(), which would build the whole tree.
    if (const std::string deep = jsonNestingProblem(text); !deep.empty()) {
        keeper_.rejected(file_);
        log_.warning("settings: " + file_ + ": " + deep + "; starting with empty settings");
        return;
    }
    // With false as the last argument, bad JSON gives a discarded value instead of an exception.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        keeper_.rejected(file_);
        log_.warning("settings: " + file_ + " is not a JSON object; starting with empty settings");
        return;
    }
    std::string firstIgnored;
    std::size_t ignored = 0;
    for (const auto& [key, value] : json.items()) {
        if (!fitsInt(value)) {
            // Only the first bad key is kept for the message; the rest are counted.
            if (ignored++ == 0) firstIgnored = key;
            continue;
        }
        values_[key] = value.get<int>();
    }
    // The good entries stay loaded, and the next save() writes only those, so the keeper is told
    // to copy the original first.
    if (ignored > 0) keeper_.rejected(file_);  // what was ignored is not written back
    // One line for the whole file, however many entries are bad.
    if (ignored == 1) log_.warning("settings: " + file_ + ": \"" + firstIgnored + "\" is not an integer; ignored");
    if (ignored > 1)
        log_.warning("settings: " + file_ + ": \"" + firstIgnored + "\" and " + std::to_string(ignored - 1) +
                     " more entries are not integers; ignored");
}

void Settings::save() {
    if (file_.empty()) return;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    try {
        files::makeFolders(folder_);
        // Compact, and never larger than the reader takes: a file it refused would lose
        // every setting at the next start.
        const std::string text = json.dump() + "\n";
        if (text.size() > maxFileBytes)
            throw FileError(file_ + " would be larger than " + std::to_string(maxFileBytes) + " bytes; not written");
        keeper_.replace(file_, text, log_);
    } catch (const FileError& e) {
        // A file that is refused stays refused: one line says so, not one per change.
        const bool refused = e.kind() == FileError::Kind::Refused;
        if (!refused || !refusalLogged_)
            log_.warning(std::string("settings: ") + e.what() + "; the change lasts until the game quits");
        refusalLogged_ = refusalLogged_ || refused;
    }
}

}  // namespace engine
