#include "engine/services/DataFolder.h"

#include <cstdlib>

#include "engine/services/Files.h"

namespace engine {

std::string DataFolder::defaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/dropshaft";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/dropshaft";
    return ".dropshaft-data";
}

bool DataFolder::exists(const std::string& fullPath) const { return files::exists(fullPath); }

void DataFolder::ensure() const {
    files::makeFolders(path_);
    files::removeLeftovers(path_);
}

}  // namespace engine
