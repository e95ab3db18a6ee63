#pragma once
// ProgressFile: a player's whole progress in one file, to carry it to another device: the
// five save files as they are on disk and the stored settings that are the player's. Pure:
// bytes in, bytes out; the desktop's --export-progress / --import-progress and the browser
// page both build on it.
//
// Layout (integers little-endian; "text" is a one-byte length, then that many bytes):
//   magic    19 bytes  "Dropshaft progress\n"
//   version  u32       formatVersion (a larger one is a newer game's file)
//   date     text      when it was made, 1 to 32 printable ASCII bytes (UTC, ISO 8601)
//   saves    u8 count (0 to 5), then per save: its file name as text (one of
//            saveFileNames(), each at most once), u32 size (1 to saveFile::maxBytes), the
//            file's bytes; a save file the folder did not have is not listed
//   settings u8 count (0 to 5), then per setting: its key as text (one of
//            playerSettingKeys(), each at most once), i32 value
//   check    u32       CRC-32 (IEEE, as zip and PNG use) of every byte before it
// and nothing after. A file is read only when all of it holds, and every save in it loads
// as the record of its file with the game's own reader.
#include <array>
#include <cstddef>
#include <ctime>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game::progress {

inline constexpr unsigned formatVersion = 1;
inline constexpr std::string_view magic = "Dropshaft progress\n";
// Five saves of at most 64 KiB each and a few short fields.
inline constexpr std::size_t maxFileBytes = 512 * 1024;

// The five save files by the savers' names ("/yth545rreEEF.sfr", ...).
const std::array<const char*, 5>& saveFileNames();
// The stored settings that belong to the player; any other key stays with the installation.
const std::array<const char*, 5>& playerSettingKeys();

struct Progress {
    std::string date;
    std::map<std::string, std::vector<unsigned char>> saves;  // by file name; absent: no file
    std::map<std::string, int> settings;                       // by key
};

// The file. Throws std::invalid_argument when the progress holds what the file may not (a
// name it does not know, a save that does not load, a date that does not fit).
std::vector<unsigned char> write(const Progress& progress);

struct ReadResult {
    std::optional<Progress> progress;
    std::string problem;  // one line saying why, when there is no progress
};
ReadResult read(std::span<const unsigned char> bytes);

// Empty when the bytes load as the record of that save file; otherwise why they do not.
std::string saveProblem(const std::string& fileName, std::span<const unsigned char> bytes);
// "the coins save (cg86yTJv27bUqL6H.dat)", for messages.
std::string describeSave(const std::string& fileName);
// The moment as written into the file: "2027-01-01T23:10:54Z".
std::string utcDate(std::time_t when);

}  // namespace game::progress
