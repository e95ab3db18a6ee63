#pragma once
// SceneCatalog: scene names ("Menu", "Level 1" ...) to scene files. Read from
// assets/scenes/catalog.json ({"scenes": {"Menu": "menu.json", ...}}, paths relative to it);
// tests add scenes from fixture files or strings.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SceneCatalog {
public:
    struct Source {
        std::string file;  // shown in messages
        std::string text;  // the JSON
    };

    // Reads a catalog file; returns an error message, or empty on success.
    std::string readCatalog(const std::string& catalogPath);
    void addFile(const std::string& name, const std::string& path);
    void addText(const std::string& name, const std::string& text, const std::string& file = "");

    bool has(const std::string& name) const;
    // The scene's JSON, or nullopt with a message in *error.
    std::optional<Source> source(const std::string& name, std::string* error) const;
    std::vector<std::string> names() const;

    static constexpr std::size_t maxSceneBytes = 16u << 20;

private:
    std::map<std::string, std::string> files_;
    std::map<std::string, Source> texts_;
};

}  // namespace engine
