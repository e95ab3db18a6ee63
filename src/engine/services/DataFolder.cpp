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

namespace {

// The lock file opened for locking: for writing (created when missing), else read-only
// when it is there but may not be written; -1 with *why set when neither works.
int openLockFile(const std::string& file, int* why) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    *why = errno;
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno != ENOENT) *why = errno;
    return -1;
}

}  // namespace

DataFolder::Lock DataFolder::lock(std::string* error) {
    const std::string file = path_ + lockName;
    int why = 0;
    const int fd = openLockFile(file, &why);
    if (fd < 0) return stopSaving("cannot lock the data folder " + path_ + ": cannot open " + file + ": " +
                                      std::strerror(why), error);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            *error = "another game is using the data folder " + path_ + "; close it first";
            return Lock::InUse;
        }
        return stopSaving("cannot lock the data folder " + path_ + ": " + std::strerror(why), error);
    }
    lock_ = std::shared_ptr<int>(new int(fd), [](int* held) {
        ::close(*held);
        delete held;
    });
    // The lock may come through a read-only descriptor on a folder nothing can be written to.
    if (::access(path_.c_str(), W_OK) != 0)
        return stopSaving("cannot write to the data folder " + path_ + ": " + std::strerror(errno), error);
    return Lock::Held;
}

DataFolder::Lock DataFolder::stopSaving(const std::string& why, std::string* error) {
    *error = why + "; progress will not be saved";
    keeper_.stopWriting();
    return Lock::ReadOnly;
}

}  // namespace engine
