#include "engine/services/Settings.h"

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace engine {

Settings::Settings(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {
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
    values_[key] = value;
    save();
}

void Settings::load() {
    std::optional<std::vector<unsigned char>> bytes;
    try {
        bytes = files::read(file_, maxFileBytes);
    } catch (const FileError& e) {
        log_.warning(std::string("settings: ") + e.what() + "; starting with empty settings");
        return;
    }
    if (!bytes) return;
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log_.warning("settings: " + file_ + " is not a JSON object; starting with empty settings");
        return;
    }
    std::string firstIgnored;
    std::size_t ignored = 0;
    for (const auto& [key, value] : json.items()) {
        const bool isInt = value.is_number_integer() &&
                           value.get<long long>() >= std::numeric_limits<int>::min() &&
                           value.get<long long>() <= std::numeric_limits<int>::max();
        if (!isInt) {
            if (ignored++ == 0) firstIgnored = key;
            continue;
        }
        values_[key] = value.get<int>();
    }
    // One line for the whole file, however many entries are bad.
    if (ignored == 1) log_.warning("settings: " + file_ + ": \"" + firstIgnored + "\" is not an integer; ignored");
    if (ignored > 1)
        log_.warning("settings: " + file_ + ": \"" + firstIgnored + "\" and " + std::to_string(ignored - 1) +
                     " more entries are not integers; ignored");
}

void Settings::save() const {
    if (file_.empty()) return;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    try {
        files::makeFolders(folder_);
        files::replace(file_, json.dump(2) + "\n");
    } catch (const FileError& e) {
        log_.warning(std::string("settings: ") + e.what() + "; the change lasts until the game quits");
    }
}

}  // namespace engine
