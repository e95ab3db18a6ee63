#pragma once
// FileKeeper: reads and replaces the files of one folder so that a file which failed to load
// in this run is not lost when it is next written. A file that was read but could not be
// used (not the format, truncated, too large, another record) is first renamed aside as
// NAME.bad, with one log line, and only then replaced. Older kept files move up one place
// (NAME.bad to NAME.1.bad, and so on, up to NAME.4.bad) so that none is renamed over; when
// all five are there the oldest goes, with one line. A file that could not be read at all
// (no permission, not a regular file, a read error) is never replaced in this run: its
// writes fail with a FileError saying why. Once stopWriting is called (a folder that cannot
// be written, whose one line the caller gives), writes do nothing.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

class FileKeeper {
public:
    static constexpr int maxKept = 5;

    // files::read, remembering a file that could not be read.
    std::optional<std::vector<unsigned char>> read(const std::string& path, std::size_t maxBytes);
    // The file was read, but what it holds could not be used.
    void rejected(const std::string& path);
    // files::replace, after keeping a rejected file aside; throws FileError when the file
    // must not be replaced or when it cannot be kept.
    void replace(const std::string& path, const void* data, std::size_t size, Log& log);
    void replace(const std::string& path, const std::string& text, Log& log);
    // From now on no file is written or kept aside.
    void stopWriting() { writing_ = false; }

    // The name of the i-th kept file, 0 being the newest: NAME.bad, NAME.1.bad, ...
    static std::string keptName(const std::string& path, int i = 0) {
        return i == 0 ? path + ".bad" : path + "." + std::to_string(i) + ".bad";
    }

private:
    enum class Failure { Rejected, Unreadable };
    void keep(const std::string& path, Log& log);
    std::map<std::string, Failure> failed_;
    bool writing_ = true;
};

}  // namespace engine
