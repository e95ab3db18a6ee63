/*
 * Builds the generated files in memory as pairs of name and text: the catalog, the menu and levels
 * 1 to 50. The level table is checked before anything is built from it.
 */
#include <cstdio>

#include "Levels.h"
#include "Scenes.h"

namespace scenegen {

namespace {

std::string catalog() {
    Json scenes = Json::object();
    scenes["Menu"] = "menu.json";
    for (int n = 1; n <= 50; ++n) scenes["Level " + std::to_string(n)] = levelFileName(n);
    // Put together by hand to give each scene its own line, with no comma after the last.
    std::string out = "{\n  \"scenes\": {\n";
    std::size_t i = 0;
    for (const auto& [name, file] : scenes.items())
        out += "    " + Json(name).dump() + ": " + file.dump() + (++i < scenes.size() ? ",\n" : "\n");
    return out + "  }\n}\n";
}

}  // namespace

std::vector<GeneratedFile> generateAll(bool progress) {
    checkLevelTable();
    std::vector<GeneratedFile> files;
    files.push_back({"catalog.json", catalog()});
    if (progress) std::fprintf(stderr, "scenegen: Menu\n");
    files.push_back({"menu.json", menuScene().dump()});
    for (int n = 1; n <= 50; ++n) {
        if (progress && (n % 10 == 1)) std::fprintf(stderr, "scenegen: levels %d-%d\n", n, n + 9);
        files.push_back({levelFileName(n), levelScene(n).dump()});
    }
    return files;
}

}  // namespace scenegen
