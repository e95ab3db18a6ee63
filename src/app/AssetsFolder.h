#pragma once
// Where a program finds the game's assets (scenes/, textures/, audio/) when no --assets-dir
// is given: beside the executable (the build folder's assets/), then the installed tree's
// share folder (PREFIX/bin/PROGRAM finds PREFIX/share/dropshaft/assets), then `fallback`
// when one is given. Empty when none holds scenes/catalog.json.
#include <filesystem>
#include <initializer_list>
#include <string>

namespace app {

inline std::string assetsFolderFor(const std::filesystem::path& executable, const std::string& fallback = {}) {
    const auto bin = executable.parent_path();
    std::error_code error;
    for (const auto& candidate : {bin / "assets", bin / ".." / "share" / "dropshaft" / "assets", std::filesystem::path(fallback)}) {
        if (candidate.empty()) continue;
        if (std::filesystem::exists(candidate / "scenes" / "catalog.json", error))
            return candidate.lexically_normal().string();
    }
    return {};
}

inline std::string defaultAssetsFolder(const std::string& fallback = {}) {
    std::error_code error;
    return assetsFolderFor(std::filesystem::read_symlink("/proc/self/exe", error), fallback);
}

}  // namespace app
