#include "engine/services/FileKeeper.h"

#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::vector<unsigned char>> FileKeeper::read(const std::string& path, std::size_t maxBytes) {
    try {
        return files::read(path, maxBytes);
    } catch (const FileError& error) {
        // A file too large to take was read as far as the cap: it is there, only unusable.
        failed_[path] = error.kind() == FileError::Kind::TooLarge ? Failure::Rejected : Failure::Unreadable;
        throw;
    }
}

// try_emplace leaves an earlier entry alone, so a file marked Unreadable is not downgraded to one
// that may be replaced.
void FileKeeper::rejected(const std::string& path) { failed_.try_emplace(path, Failure::Rejected); }

void FileKeeper::replace(const std::string& path, const void* data, std::size_t size, Log& log) {
    if (!writing_) return;
    const auto failed = failed_.find(path);
    if (failed != failed_.end()) {
        if (failed->second == Failure::Unreadable)
            throw FileError(path + " could not be read when it was loaded; it is not replaced",
                            FileError::Kind::Refused);
        if (files::exists(path)) keep(path, log);  // else gone since: nothing to keep
        failed_.erase(failed);
    }
    files::replace(path, data, size);
}

void FileKeeper::replace(const std::string& path, const std::string& text, Log& log) {
    replace(path, text.data(), text.size(), log);
}

// Renames the file to NAME.bad after moving the kept files up to the first free place; a
// rename is atomic and copies nothing, whatever the file's size. Killed half-way, the
// moves done leave a gap, never a file renamed over another.
void FileKeeper::keep(const std::string& path, Log& log) {
    int free = 0;
    while (free < maxKept && files::exists(keptName(path, free))) ++free;
    if (free == maxKept) {
        free = maxKept - 1;
        files::remove(keptName(path, free));
        log.warning("removed " + keptName(path, free) + ", the oldest of the " + std::to_string(maxKept) +
                    " kept copies of " + path);
    }
    for (int i = free; i > 0; --i) files::moveToNew(keptName(path, i - 1), keptName(path, i));
    files::moveToNew(path, keptName(path));
    files::syncFolder(folderOf(path));
    log.warning(path + " could not be loaded; kept it as " + keptName(path) + " before writing it anew");
}

}  // namespace engine
