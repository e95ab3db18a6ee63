/*
 * Chooses the folder for the save files, prepares it and locks it against a second process.
 * ensure() has to succeed before lock() on a new folder, because open() creates the lock file but
 * not the folder around it.
 */
#include "engine/services/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/services/Files.h"

namespace engine {

std::string DataFolder::defaultPath() {
    // An empty variable counts as unset; otherwise the path would start at the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/dropshaft";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/dropshaft";
    return ".dropshaft-data";
}

bool DataFolder::exists(const std::string& fullPath) const { return files::exists(fullPath); }

void DataFolder::ensure() const {
    files::makeFolders(path_);
    files::removeLeftovers(path_);
}

bool DataFolder::lock(std::string* error) {
    const std::string file = path_ + lockName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot lock the data folder " + path_ + ": cannot open " + file + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Taken before close(), which may change errno.
        const int why = errno;
        ::close(fd);
        *error = why == EWOULDBLOCK ? "another game is using the data folder " + path_ + "; close it first"
                                    : "cannot lock the data folder " + path_ + ": " + std::strerror(why);
        return false;
    }
    // Closing the descriptor is what gives up the flock, so the deleter does both jobs when the
    // last copy goes.
    lock_ = std::shared_ptr<int>(new int(fd), [](int* held) {
        ::close(*held);
        delete held;
    });
    return true;
}

}  // namespace engine
