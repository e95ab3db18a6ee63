// dropshaft-save: shows and writes the game's save files.
//   dropshaft-save dump FILE             the record in FILE as JSON
//   dropshaft-save dump --data-dir DIR   the five save files of a data folder
//   dropshaft-save write IN.json OUT     the stream the game writes for the record in IN.json
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "SaveJson.h"
#include "Version.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/JsonDepth.h"
#include "game/progress/NrbfReader.h"
#include "game/progress/SaveAds.h"
#include "game/progress/SaveCoins.h"
#include "game/progress/SaveLevels.h"
#include "game/progress/SavePoints.h"
#include "game/progress/SaveSprite.h"

namespace {

// Goes to stdout with status 0 for --help, and to stderr with status 2 after a usage error. The
// statuses it lists are the values main returns, so change both together.
constexpr const char* usage = R"(usage:
  dropshaft-save dump FILE             print the record in a save file as JSON
  dropshaft-save dump --data-dir DIR   print the five save files of a data folder
  dropshaft-save write IN.json OUT     write the record in IN.json as a save file
  dropshaft-save --help                show this text
  dropshaft-save --version             print the version

write takes the lock of OUT's folder (its dropshaft.lock, made when missing), as the game
does, and refuses while a game plays on that folder: the game would write its own values
back over OUT when it quits.

JSON shape: {"class": "DataAds", "members": {"numAnuncio": 0}}, members in declaration
order; the classes are DataAds, DataCoins, DataLevels, DataPoints and DataSprite.
Exit status: 0 on success, 1 when a file is missing, unreadable or not a record, or OUT's
folder is in use or cannot be locked, 2 on a usage error.
)";

struct SaveFileName {
    const char* fileName;
    const char* className;
};

constexpr SaveFileName saveFiles[] = {
    {game::SaveAds::fileName, "DataAds"},       {game::SaveCoins::fileName, "DataCoins"},
    {game::SaveLevels::fileName, "DataLevels"}, {game::SavePoints::fileName, "DataPoints"},
    {game::SaveSprite::fileName, "DataSprite"},
};

// The record in the file as one JSON line; false (with `error` set) when it is absent,
// unreadable, or not a record of the five classes or of `expectedClass` when given (then
// the line shows what is there).
bool describeFile(const std::string& path, const char* expectedClass, std::string& line, std::string& error, bool& absent) {
    // error is not cleared here and success is judged by it being empty, so both callers pass a
    // fresh string; a message left over from another file could turn a good one into a failure.
    line.clear();
    absent = false;
    try {
        const auto bytes = engine::files::read(path, game::saveFile::maxBytes);
        if (!bytes) {
            absent = true;
            error = "no such file";
            return false;
        }
        const auto root = game::nrbf::readRoot(*bytes);
        if (!root) {
            error = "the root of the stream is an array, not a record";
            return false;
        }
        line = savetool::print(savetool::toJson(*root, error));
        // The class is compared only when toJson found no problem, so its message is kept. A
        // DataCoins record in the DataAds file returns false with line filled, and the caller can
        // show both.
        if (error.empty() && expectedClass && root->className != expectedClass)
            error = "holds a " + root->className + " record, not a " + expectedClass + ": the game loads nothing from it";
        return error.empty();
    } catch (const game::nrbf::FormatError& e) {
        // line is assigned after reading and converting have succeeded, so after a throw it is
        // still empty and the caller prints the error alone.
        error = std::string("unreadable stream: ") + e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

// Passes no expected class, so a record of any of the five will do. A missing file is a failure
// here, unlike in dumpFolder. The JSON goes to stdout and the complaint to stderr, so piped output
// holds nothing but JSON.
int dumpFile(const std::string& path) {
    std::string line, error;
    bool absent = false;
    const bool ok = describeFile(path, nullptr, line, error, absent);
    if (!line.empty()) std::cout << line << '\n';
    if (!ok) std::cerr << "dropshaft-save: " << path << ": " << error << '\n';
    return ok ? 0 : 1;
}

// An absent file leaves the status at 0; an unreadable or wrong one sets it to 1, and the loop
// still goes on to the files after it.
int dumpFolder(const std::string& folder) {
    int status = 0;
    for (const SaveFileName& file : saveFiles) {
        const std::string path = folder + file.fileName;
        std::string line, error;
        bool absent = false;
        const bool ok = describeFile(path, file.className, line, error, absent);
        std::cout << path << " (" << file.className << "): ";
        if (ok) {
            std::cout << line << '\n';
        } else if (absent) {
            std::cout << "absent\n";
        } else {
            std::cout << error << '\n';
            if (!line.empty()) std::cout << "  " << line << '\n';
            status = 1;
        }
    }
    return status;
}

constexpr std::size_t maxJsonBytes = 1 << 20;  // a record's JSON is a few kilobytes

// The input is read, checked and turned into bytes before the lock is taken, so bad input never
// touches OUT or its folder.
int write(const std::string& in, const std::string& out) {
    // Read as the game reads its files: a regular file, capped, nested no deeper than a record.
    std::string text;
    try {
        const auto bytes = engine::files::read(in, maxJsonBytes);
        if (!bytes) {
            std::cerr << "dropshaft-save: " << in << ": cannot open\n";
            return 1;
        }
        text.assign(bytes->begin(), bytes->end());
    } catch (const engine::FileError& e) {
        std::cerr << "dropshaft-save: " << e.what() << '\n';
        return 1;
    }
    // Runs on the raw text before parse, so nesting that is too deep is turned down before any
    // JSON value is built.
    if (const std::string deep = engine::jsonNestingProblem(text); !deep.empty()) {
        std::cerr << "dropshaft-save: " << in << ": bad JSON: " << deep << '\n';
        return 1;
    }
    try {
        const auto json = nlohmann::ordered_json::parse(text);
        const auto bytes = savetool::streamFromJson(json);
        // A bare file name has an empty parent path: save.bin gives "" and locks ".", while
        // saves/a.bin locks saves.
        const std::string parent = std::filesystem::path(out).parent_path().string();
        engine::DataFolder folder(parent.empty() ? "." : parent);
        std::string busy;
        // Any answer but Held stops the write, and busy carries the reason. folder must stay in
        // scope until replace has returned, since the lock was taken through it.
        if (folder.lock(&busy) != engine::DataFolder::Lock::Held) {
            std::cerr << "dropshaft-save: " << out << ": not written: " << busy << '\n';
            return 1;
        }
        engine::files::replace(out, bytes.data(), bytes.size());
        std::cout << "wrote " << out << " (" << json.at("class").get<std::string>() << ", " << bytes.size() << " bytes)\n";
        return 0;
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "dropshaft-save: " << in << ": bad JSON: " << e.what() << '\n';
    } catch (const savetool::BadRecord& e) {
        // BadRecord is a std::runtime_error, so its handler has to stand before the std::exception
        // one, which would otherwise blame OUT for a fault in IN.json.
        std::cerr << "dropshaft-save: " << in << ": not a record: " << e.what() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "dropshaft-save: " << out << ": " << e.what() << '\n';
    }
    return 1;
}

int usageError(const std::string& what) {
    std::cerr << "dropshaft-save: " << what << "\n\n" << usage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (dropshaft::printedVersion(argc, argv, "dropshaft-save")) return 0;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usageError("no command");
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << usage;
        return 0;
    }
    if (args[0] == "dump" && args.size() == 3 && args[1] == "--data-dir") return dumpFolder(args[2]);
    // rfind with position 0 tests the prefix alone, so dump --data-dir without a folder is a usage
    // error and not a file of that name; such a file can be given as ./--data-dir.
    if (args[0] == "dump" && args.size() == 2 && args[1].rfind("--", 0) != 0) return dumpFile(args[1]);
    if (args[0] == "write" && args.size() == 3) return write(args[1], args[2]);
    if (args[0] == "dump" || args[0] == "write") return usageError("wrong arguments for " + args[0]);
    return usageError("unknown command " + args[0]);
}
