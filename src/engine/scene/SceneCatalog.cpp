/*
 * Keeps scene names and finds the JSON text behind them. Names reach files_ through readCatalog or
 * addFile and texts_ through addText; source looks in texts_ first and otherwise reads the file at
 * the time of the call. Files are read through files::read with the limit maxSceneBytes, and its
 * FileError exceptions become message strings here.
 */
#include "engine/scene/SceneCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/services/Files.h"
#include "engine/services/JsonDepth.h"

namespace engine {

namespace {
// A path without a slash gives ".", so "catalog.json" listing "menu.json" leads to "./menu.json".
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

std::string SceneCatalog::readCatalog(const std::string& catalogPath) {
    std::optional<std::vector<unsigned char>> bytes;
    try {
        bytes = files::read(catalogPath, maxSceneBytes);
    } catch (const FileError& e) {
        return e.what();
    }
    if (!bytes) return "the scene catalog " + catalogPath + " does not exist";
    const std::string text(bytes->begin(), bytes->end());
    if (const std::string deep = jsonNestingProblem(text); !deep.empty())
        return "the scene catalog " + catalogPath + ": " + deep;
    // With exceptions switched off, bad syntax yields a discarded value, which the next test
    // reports together with a wrong shape.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("scenes") || !json["scenes"].is_object())
        return "the scene catalog " + catalogPath + " is not {\"scenes\": {NAME: FILE, ...}}";
    const std::string folder = folderOf(catalogPath);
    for (const auto& [name, file] : json["scenes"].items()) {
        if (!file.is_string()) return "the scene catalog " + catalogPath + ": \"" + name + "\" is not a file name";
        const std::string relative = file.get<std::string>();
        // The ".." test looks anywhere in the string, so it turns away "a..b.json" as well as
        // "../menu.json".
        if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos)
            return "the scene catalog " + catalogPath + ": \"" + name + "\" must name a file inside its folder";
        files_[name] = folder + "/" + relative;
    }
    return {};
}

void SceneCatalog::addFile(const std::string& name, const std::string& path) { files_[name] = path; }

void SceneCatalog::addText(const std::string& name, const std::string& text, const std::string& file) {
    // Without a file name, the scene name stands in for it in messages.
    texts_[name] = Source{file.empty() ? name : file, text};
}

bool SceneCatalog::has(const std::string& name) const { return texts_.count(name) || files_.count(name); }

std::optional<SceneCatalog::Source> SceneCatalog::source(const std::string& name, std::string* error) const {
    // A text entry hides a file entry of the same name.
    if (const auto it = texts_.find(name); it != texts_.end()) return it->second;
    const auto it = files_.find(name);
    if (it == files_.end()) {
        *error = "no scene of that name in the catalog";
        return std::nullopt;
    }
    try {
        const auto bytes = files::read(it->second, maxSceneBytes);
        if (!bytes) {
            *error = "the scene file " + it->second + " does not exist";
            return std::nullopt;
        }
        return Source{it->second, std::string(bytes->begin(), bytes->end())};
    } catch (const FileError& e) {
        *error = e.what();
        return std::nullopt;
    }
}

std::vector<std::string> SceneCatalog::names() const {
    std::vector<std::string> all;
    for (const auto& [name, file] : files_) all.push_back(name);
    // File names come first in sorted order, then the names only texts_ has; a name in both maps
    // is listed once.
    for (const auto& [name, source] : texts_)
        if (!files_.count(name)) all.push_back(name);
    return all;
}

}  // namespace engine
