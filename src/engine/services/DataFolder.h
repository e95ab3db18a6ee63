#pragma once
// DataFolder: the persistent data folder where the save files live.
// Default: $XDG_DATA_HOME/dropshaft, else ~/.local/share/dropshaft; or --data-dir.
#include <string>

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::string path) : path_(std::move(path)) {}
    static std::string defaultPath();

    // The folder's path without a trailing slash; a file's full path is path() + "/name".
    const std::string& path() const { return path_; }
    bool exists(const std::string& fullPath) const;
    // Creates the folder when missing and clears what a killed save left behind;
    // throws FileError when it cannot create it.
    void ensure() const;

private:
    std::string path_;
};

}  // namespace engine
