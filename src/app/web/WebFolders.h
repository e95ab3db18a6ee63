#pragma once
// Where the browser's game keeps its files: the packed assets, and the player's saves and
// settings under /persist, which device/web/boot.js keeps in IndexedDB.
namespace app::web {

inline constexpr const char* assetsDir = "/assets";
inline constexpr const char* dataDir = "/persist/data";
inline constexpr const char* configDir = "/persist/config";

}  // namespace app::web
