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
    using std::runtime_error::runtime_error;
};

namespace files {

bool exists(const std::string& path);
// The whole file, or nullopt when it does not exist; throws FileError when it cannot be
// read or is larger than maxBytes.
std::optional<std::vector<unsigned char>> read(const std::string& path, std::size_t maxBytes);
// Throws FileError (and leaves the old file as it was) when any step fails.
void replace(const std::string& path, const void* data, std::size_t size);
void replace(const std::string& path, const std::string& text);
// Creates the folder and its parents; throws FileError when it cannot.
void makeFolders(const std::string& path);
// Removes the temporary files that replace() left behind when its process was killed
// mid-write (named NAME.tmpPID-N, with PID no longer running). Returns how many went.
int removeLeftovers(const std::string& folder);

}  // namespace files
}  // namespace engine
