#pragma once
// File helpers for the services and the game's savers. Replacing a file is atomic: the
// bytes go to a temporary file in the same folder, which is flushed to disk and renamed
// over the old file, then the folder is flushed; a crash leaves the old file or the new.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class FileError : public std::runtime_error {
public:
    // Why it failed: the file is there but may not or cannot be read (no permission, not a
    // regular file, a read error), it is larger than the reader takes, or it is one that
    // must not be replaced.
    enum class Kind { Other, Unreadable, TooLarge, Refused };
    explicit FileError(const std::string& what, Kind kind = Kind::Other) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

namespace files {

// Whether anything is at the path: a file, but also a folder or a pipe, which read() then
// refuses with a message saying so.
bool exists(const std::string& path);
// The whole file, or nullopt when it does not exist; throws FileError when it cannot be
// read, is not a regular file (a pipe would block for ever) or is larger than maxBytes.
std::optional<std::vector<unsigned char>> read(const std::string& path, std::size_t maxBytes);
// A file's bytes mapped read-only: no copy is made, the pages are the system's own cached
// ones. For asset files, which nothing rewrites while the game runs.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();
    const unsigned char* data() const { return static_cast<const unsigned char*>(data_); }
    std::size_t size() const { return size_; }

private:
    friend std::optional<MappedFile> map(const std::string& path, std::size_t maxBytes);
    void* data_ = nullptr;
    std::size_t size_ = 0;
};
// The file mapped, or nullopt when it does not exist; throws FileError as read() does.
std::optional<MappedFile> map(const std::string& path, std::size_t maxBytes);
// Throws FileError (and leaves the old file as it was) when any step fails.
void replace(const std::string& path, const void* data, std::size_t size);
void replace(const std::string& path, const std::string& text);
// Renames the file to `to`, which must not exist: nothing is ever renamed over another
// file. Throws FileError when it cannot.
void moveToNew(const std::string& from, const std::string& to);
// Removes the file; throws FileError when it is there and cannot be removed.
void remove(const std::string& path);
// Flushes the folder's entries (names made, renamed or removed) to disk.
void syncFolder(const std::string& folder);
// Creates the folder and its parents; throws FileError when it cannot.
void makeFolders(const std::string& path);
// Removes the temporary files that replace() left behind when its process was killed
// mid-write (named NAME.tmpPID-N, with PID no longer running). Returns how many went.
int removeLeftovers(const std::string& folder);

}  // namespace files
}  // namespace engine
