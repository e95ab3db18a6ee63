#pragma once
// What the five savers share: the path of a save file, writing a record (the whole file is
// replaced atomically, so a failed or interrupted save leaves the old content), and reading
// one back.
//
// Loading gives nothing when the file is absent (optionally logging "Error 404 in " + path)
// or when its root is not a record of the wanted class (one warning line saying why). It
// throws nrbf::FormatError when the file is not a readable stream and engine::FileError
// when it cannot be read or is larger than maxBytes; the file is left untouched.
//
// A component loads its file on wake through loadIfPresent: an unreadable file is one
// warning ("<class>.onWake: object <id> ("<name>"): <why>", once per scene), and the
// component goes on whole with the values its scene gave it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/NrbfRecord.h"

namespace engine {
class Component;
class Platform;
}

namespace game::saveFile {

// Save files hold a few hundred bytes; anything far larger is not one of them.
inline constexpr std::size_t maxBytes = 64 * 1024;

enum class Absent { Logged, Silent };

std::string path(engine::Platform& runtime, const char* fileName);
// A file that failed to load in this run is kept as NAME.bad first, or not replaced at all
// when it could not be read (engine::FileKeeper).
void write(engine::Platform& runtime, const std::string& path, const std::vector<unsigned char>& bytes);
// The file's bytes; nothing when it is absent (with the "Error 404" line when Logged).
std::optional<std::vector<unsigned char>> read(engine::Platform& runtime, const std::string& path, Absent absent);
// Rethrows the FormatError being handled with the file's path in front; the file counts as
// one that failed to load.
[[noreturn]] void rethrowWithPath(engine::Platform& runtime, const std::string& path);
void logNotARecord(engine::Platform& runtime, const std::string& path, const std::string& problem);

// Runs `load` (the component's Call... operation) when the file exists. When it fails (the
// file cannot be read), logs one warning and returns: the component keeps its values and
// the rest of its wake runs. `load` must change nothing unless it succeeds.
void loadIfPresent(engine::Component& component, const std::string& path, const std::function<void()>& load);

template <class R>
void save(engine::Platform& runtime, const std::string& path, const R& record) {
    write(runtime, path, nrbf::writeRecord(record));
}

template <class R>
std::optional<R> load(engine::Platform& runtime, const std::string& path, Absent absent) {
    const auto bytes = read(runtime, path, absent);
    if (!bytes) return std::nullopt;
    DecodedRecord<R> decoded;
    try {
        decoded = nrbf::readRecord<R>(*bytes);
    } catch (const nrbf::FormatError&) {
        rethrowWithPath(runtime, path);
    }
    if (!decoded.record) logNotARecord(runtime, path, decoded.problem);
    return decoded.record;
}

}  // namespace game::saveFile
