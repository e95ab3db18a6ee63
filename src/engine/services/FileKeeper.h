#pragma once
// FileKeeper: reads and replaces the files of one folder so that a file which failed to load
// in this run is not lost when it is next written. A file that was read but could not be
// used (not the format, truncated, too large, another record) is first kept beside itself
// as NAME.bad (the newest such copy), with one log line, and only then replaced. A file that
// could not be read at all (no permission, not a regular file, a read error) is never
// replaced in this run: its writes fail with a FileError saying why.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

class FileKeeper {
public:
    // files::read, remembering a file that could not be read.
    std::optional<std::vector<unsigned char>> read(const std::string& path, std::size_t maxBytes);
    // The file was read, but what it holds could not be used.
    void rejected(const std::string& path);
    // files::replace, after keeping a rejected file as NAME.bad; throws FileError when the
    // file must not be replaced or when the copy cannot be made.
    void replace(const std::string& path, const void* data, std::size_t size, Log& log);
    void replace(const std::string& path, const std::string& text, Log& log);

    static std::string keptName(const std::string& path) { return path + ".bad"; }

private:
    enum class Failure { Rejected, Unreadable };
    std::map<std::string, Failure> failed_;
};

}  // namespace engine
