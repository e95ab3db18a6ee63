#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <signal.h>
#include <utility>

namespace engine::files {

namespace {

std::string reason() { return std::strerror(errno); }

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped; a signal
// that interrupts it is no failure.
void writeAll(int fd, const unsigned char* data, std::size_t size, const std::string& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("cannot write " + path + ": " + reason());
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The target's path comes first, which puts the temporary file in the same folder and so on the
// same file system, as rename() needs. removeLeftovers() parses this form; change both together.
std::string temporaryName(const std::string& path) {
    static std::mt19937_64 random{std::random_device{}()};
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000007);
}

// The file opened for reading, or -1 when it does not exist; throws FileError when it
// cannot be opened or is not a regular file. Opened without blocking, so a pipe cannot wait
// for a writer that never comes.
int openRegular(const std::string& path, struct stat* st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return -1;
        throw FileError("cannot open " + path + ": " + reason(), FileError::Kind::Unreadable);
    }
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        // Callers pass a zeroed stat, so a failed fstat() reads as "not a regular file" here.
        const bool folder = S_ISDIR(st->st_mode);
        ::close(fd);
        throw FileError("cannot read " + path + ": " + (folder ? "Is a directory" : "not a regular file"),
                        FileError::Kind::Unreadable);
    }
    return fd;
}

}  // namespace

bool exists(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return true;
    // Errors other than a missing path count as present, so FileKeeper does not take a file it
    // cannot see for one that is gone.
    return errno != ENOENT && errno != ENOTDIR;  // e.g. a folder that may not be searched
}

std::optional<std::vector<unsigned char>> read(const std::string& path, std::size_t maxBytes) {
    struct stat st {};
    const int fd = openRegular(path, &st);
    if (fd < 0) return std::nullopt;
    // Room for the size the file says it has and one byte more, which shows whether it grew
    // past the cap while it was read; read straight into it, not a page at a time.
    const std::size_t cap = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    // With maxBytes 100, a 10-byte file gets an 11-byte buffer: the first read can fill 10, and
    // the next returns 0 with no resize. The reported size is only a hint, since the loop reads
    // until the end.
    std::vector<unsigned char> bytes(std::min(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1, cap));
    std::size_t used = 0;
    for (;;) {
        // Reached when the file is longer than it claimed. The buffer doubles, to at least 4096
        // bytes but not past the cap.
        if (used == bytes.size()) bytes.resize(std::min(std::max<std::size_t>(bytes.size() * 2, 4096), cap));
        const ssize_t n = used < bytes.size() ? ::read(fd, bytes.data() + used, bytes.size() - used) : 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built before close() can overwrite errno.
            const std::string why = reason();
            ::close(fd);
            throw FileError("cannot read " + path + ": " + why, FileError::Kind::Unreadable);
        }
        used += static_cast<std::size_t>(n);
        // Checked before the end-of-file test, so one byte over the limit is enough to refuse the
        // file.
        if (used > maxBytes) {
            ::close(fd);
            throw FileError(path + " is larger than " + std::to_string(maxBytes) + " bytes", FileError::Kind::TooLarge);
        }
        if (n == 0) break;
    }
    ::close(fd);
    // Cuts off the unused spare room.
    bytes.resize(used);
    return bytes;
}

// Empties the source, so that its destructor does not unmap pages that now belong to this object.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this test, assigning an object to itself would unmap its own pages and then keep the
    // stale pointer.
    if (this != &other) {
        if (data_) ::munmap(data_, size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
}

std::optional<MappedFile> map(const std::string& path, std::size_t maxBytes) {
    struct stat st {};
    const int fd = openRegular(path, &st);
    if (fd < 0) return std::nullopt;
    const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    if (size > maxBytes) {
        ::close(fd);
        throw FileError(path + " is larger than " + std::to_string(maxBytes) + " bytes", FileError::Kind::TooLarge);
    }
    MappedFile mapped;
    // mmap() refuses a length of zero, so an empty file yields a MappedFile with null data and
    // size 0, distinct from the nullopt of a missing one.
    if (size > 0) {
        void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            const std::string why = reason();
            ::close(fd);
            throw FileError("cannot read " + path + ": " + why, FileError::Kind::Unreadable);
        }
        // The mapping stays valid after the descriptor is closed; from here the MappedFile owns it
        // and unmaps it.
        mapped.data_ = data;
        mapped.size_ = size;
    }
    ::close(fd);
    return mapped;
}

void replace(const std::string& path, const void* data, std::size_t size) {
    // Messages name the file being saved, not the temporary one: a save that keeps failing
    // the same way reads the same each time.
    const std::string temp = temporaryName(path);
    // O_EXCL fails if the name is taken, so two writers cannot share one temporary file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError("cannot write " + path + ": " + reason());
    try {
        writeAll(fd, static_cast<const unsigned char*>(data), size, path);
        // Flushed before the rename; otherwise a crash could leave the new name on a file whose
        // bytes had not reached the disk.
        if (::fsync(fd) != 0) throw FileError("cannot flush " + path + ": " + reason());
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // close() can report a late write error, so the old file is still untouched at this point. It
    // stands outside the try block so that the descriptor is not closed twice.
    if (::close(fd) != 0) {
        const std::string why = reason();
        ::unlink(temp.c_str());
        throw FileError("cannot write " + path + ": " + why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = reason();
        ::unlink(temp.c_str());
        throw FileError("cannot replace " + path + ": " + why);
    }
    // Makes the rename itself last through a crash, as the name is kept in the folder.
    syncFolder(folderOf(path));
}

void replace(const std::string& path, const std::string& text) { replace(path, text.data(), text.size()); }

void moveToNew(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // Folders on file systems without the flag fall back to a test before the rename,
    // which is enough for the single process that holds the data folder's lock.
    if (errno != EINVAL && errno != ENOSYS) throw FileError("cannot rename " + from + " to " + to + ": " + reason());
#endif
    if (exists(to)) throw FileError("cannot rename " + from + " to " + to + ": " + std::strerror(EEXIST));
    if (::rename(from.c_str(), to.c_str()) != 0) throw FileError("cannot rename " + from + " to " + to + ": " + reason());
}

void remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileError("cannot remove " + path + ": " + reason());
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // what was renamed is done; a folder that cannot be opened is not fatal
    ::fsync(fd);
    ::close(fd);
}

void makeFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Tested separately because create_directories() may report no error although the path is not
    // a folder.
    if (error || !std::filesystem::is_directory(path, error)) {
        throw FileError("cannot create the folder " + path + ": " + error.message());
    }
}

int removeLeftovers(const std::string& folder) {
    // At most nine digits, so the id fits a pid_t and stol() cannot overflow.
    // "save.json.tmp123-45" matches with writer 123.
    static const std::regex leftover(R"(.+\.tmp([0-9]{1,9})-[0-9]+)");
    std::error_code error;
    int removed = 0;
    // A folder that is missing or cannot be opened gives an empty walk and a result of 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || !std::regex_match(name, match, leftover)) continue;
        const pid_t writer = static_cast<pid_t>(std::stol(match[1].str()));
        // Signal 0 sends nothing and only tests for the process. Only ESRCH proves it gone; a
        // refusal for lack of permission means it exists.
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // its writer may still be saving
        if (std::filesystem::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

}  // namespace engine::files
