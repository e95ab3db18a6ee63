/*
 * Remembers per path how a load failed and lets that decide the next write. read() notes its own
 * failures, while the caller reports unusable content through rejected(); replace() then refuses,
 * keeps a copy first or simply writes.
 */
#include "engine/services/FileKeeper.h"

#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace engine {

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
    const auto failed = failed_.find(path);
    if (failed != failed_.end()) {
        if (failed->second == Failure::Unreadable)
            throw FileError(path + " could not be read when it was loaded; it is not replaced",
                            FileError::Kind::Refused);
        if (!files::exists(path)) {
            failed_.erase(failed);  // gone since: nothing to keep
        } else {
            files::copy(path, keptName(path));
            log.warning(path + " could not be loaded; kept it as " + keptName(path) + " before writing it anew");
            // Forgotten only once the copy exists: a failed copy throws before this and is tried
            // again at the next write. Later writes skip the copy, so good data does not overwrite
            // the .bad file.
            failed_.erase(failed);
        }
    }
    files::replace(path, data, size);
}

void FileKeeper::replace(const std::string& path, const std::string& text, Log& log) {
    replace(path, text.data(), text.size(), log);
}

}  // namespace engine
