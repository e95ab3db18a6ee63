#pragma once
// DataFolder: the persistent data folder where the save files live.
// Default: $XDG_DATA_HOME/dropshaft, else ~/.local/share/dropshaft; or --data-dir.
#include <memory>
#include <string>

#include "engine/services/FileKeeper.h"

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
    // Reads and writes the save files, keeping those that failed to load.
    FileKeeper& keeper() { return keeper_; }

    // Takes an advisory lock on lockName in the folder, held while this object lives, so
    // that a second game on the same folder cannot overwrite this one's progress. A lock
    // file that may not be opened for writing is locked through a read-only descriptor.
    //   Held:     this game saves here.
    //   InUse:    another process holds the lock; *error says so.
    //   ReadOnly: the folder cannot be written (a read-only mount, another user's folder,
    //             no room for the lock file) or no lock can be had: the keeper writes
    //             nothing, the saves are still read, and *error is the one line that says
    //             progress will not be saved.
    enum class Lock { Held, InUse, ReadOnly };
    Lock lock(std::string* error);
    static constexpr const char* lockName = "/dropshaft.lock";

private:
    Lock stopSaving(const std::string& why, std::string* error);
    std::string path_;
    FileKeeper keeper_;
    std::shared_ptr<int> lock_;  // the lock file's descriptor, closed with the last copy
};

}  // namespace engine
