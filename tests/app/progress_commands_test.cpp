// dropshaft --export-progress and --import-progress on real folders: a finished Level 1
// carried to a fresh installation, refusals that change nothing, the data folder's lock,
// and what was there kept aside.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "Content.h"
#include "engine/services/DataFolder.h"
#include "game/progress/ProgressFile.h"
#include "game/progress/SaveAds.h"
#include "game/progress/SaveCoins.h"
#include "game/progress/SaveLevels.h"
#include "support/Harness.h"
#include "support/ProgressBytes.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The programs are built beside the tests: BUILD/dropshaft and BUILD/tools/dropshaft-save.
fs::path buildFolder() { return fs::canonical("/proc/self/exe").parent_path().parent_path(); }

// The status stays -1 when no pipe could be opened or the shell did not exit normally, so it
// matches neither success (0) nor a refusal (1 or 2).
struct Result {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// A file that cannot be opened gives an empty string, so whether a file exists has to be asked of
// the file system.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pipe carries only standard output, so the shell sends standard error to a file. The
// arguments reach the shell unquoted: paths in them must be free of spaces and shell signs.
Result run(const fs::path& program, const std::string& arguments) {
    const std::string errFile = support::tempFolder() + "/stderr";
    Result r;
    FILE* pipe = ::popen((program.string() + " " + arguments + " 2>" + errFile).c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
    // pclose waits for the program to end, so the error file is complete when it is read below.
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = slurp(errFile);
    return r;
}

// Names two folders but creates neither. The tests count on tempFolder giving another place on
// each call; otherwise two installations in one test would share files.
struct Install {
    std::string data = support::tempFolder() + "/data";
    std::string config = support::tempFolder() + "/config";
    std::string folders() const { return "--data-dir " + data + " --config-dir " + config; }
};

Result game(const std::string& arguments) { return run(buildFolder() / "dropshaft", arguments); }

Result exportFrom(const Install& install, const std::string& file) {
    return game("--export-progress " + file + " " + install.folders());
}

Result importInto(const Install& install, const std::string& file) {
    return game("--import-progress " + file + " " + install.folders());
}

// What `dropshaft-save dump --data-dir` shows, with the folder's own path taken out.
std::string dump(const Install& install) {
    const Result r = run(buildFolder() / "tools" / "dropshaft-save", "dump --data-dir " + install.data);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return std::regex_replace(r.out, std::regex(install.data), "DATA");
}

// Every file of both folders with its bytes.
std::map<std::string, std::string> everything(const Install& install) {
    // Keyed by full path, so comparing two of these maps also finds added, removed and renamed
    // files, such as a new .bad copy. The lock file is left out because locking alone is no change
    // of progress.
    std::map<std::string, std::string> files;
    for (const std::string& folder : {install.data, install.config}) {
        // directory_iterator throws on a folder that does not exist; here such a folder counts as
        // empty.
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != "dropshaft.lock") files[entry.path().string()] = slurp(entry.path());
    }
    return files;
}

// An ofstream does not make folders, so the parent comes first. The temporary stream closes at the
// end of its statement, so a program started next finds the bytes written.
void put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Level 1 played from the menu's play button to its landing, with the player's switches set.
Install afterLevelOne() {
    Install install;
    fs::create_directories(install.data);  // as the game's program makes it
    support::Harness h(install.data, install.config);
    // With this already 1, firstSprite::onStart returns before it shows the picker popup over the
    // menu.
    h.settings().setInt("firstsprite", 1);
    h.settings().setInt("sounds", 1);
    h.settings().setInt("person", 1);
    h.settings().setInt("music", 1);
    EXPECT_TRUE(h.load("Menu"));
    h.frames(2);
    h.press("PlayButton");
    h.frames(2);
    EXPECT_EQ(h.runtime().activeSceneName(), "Level 1");
    EXPECT_TRUE(content::flyRoute(h));
    // Leaves frames for the level-complete summary, which saves on its first frame, before the
    // game quits.
    h.frames(10);
    h.quit();
    return install;
}

TEST(ProgressCommands, LevelOneCarriedToAFreshInstallationShowsTheSameRecordsAndSwitches) {
    const Install played = afterLevelOne();
    const std::string file = support::tempFolder() + "/progress";
    const Result exported = exportFrom(played, file);
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Four of the settings are the switches set in afterLevelOne; the fifth is hintplays, found at
    // 1 further down.
    EXPECT_NE(exported.out.find("exported 3 saves and 5 settings"), std::string::npos) << exported.out;

    Install fresh;
    // Only the config folder is made, so the import has to cope with an absent data folder.
    // Carried keys replace old values, so sounds must turn from 0 to 1, while volume must stay 4.
    put(fresh.config + "/settings.json", "{\"volume\": 4, \"sounds\": 0}\n");
    const Result imported = importInto(fresh, file);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    const std::string records = dump(played);
    // Equal dumps would prove little if both showed no progress, so the played one must show Level
    // 1 completed.
    EXPECT_NE(records.find("\"levelCompleted\": [true, false"), std::string::npos) << records;
    EXPECT_EQ(dump(fresh), records);

    support::Harness after(fresh.data, fresh.config);
    for (const char* key : {"firstsprite", "sounds", "person", "music"}) EXPECT_EQ(after.settings().getInt(key), 1) << key;
    EXPECT_EQ(after.settings().getInt("hintplays"), 1);
    EXPECT_EQ(after.settings().getInt("volume"), 4) << "a key that is not the player's stays";
}

TEST(ProgressCommands, WhatWasThereIsKeptAsideAndASaveTheFileLacksGoes) {
    Install from, to;
    game::DataLevels levels;
    levels.playerLevelNow = 9;
    put(from.data + game::SaveLevels::fileName, [&] {
        const Bytes b = game::nrbf::writeRecord(levels);
        return std::string(b.begin(), b.end());
    }());
    put(from.config + "/settings.json", "{\"sounds\": 1}\n");
    const std::string file = support::tempFolder() + "/progress";
    ASSERT_EQ(exportFrom(from, file).status, 0);

    // The old saves need not load: they are kept aside as plain bytes, whatever they hold.
    const std::string oldLevels = "old levels", oldAds = "old ads", oldSettings = "{\"music\": 1, \"volume\": 2}\n";
    put(to.data + game::SaveLevels::fileName, oldLevels);
    put(to.data + game::SaveAds::fileName, oldAds);
    put(to.config + "/settings.json", oldSettings);
    const Result r = importInto(to, file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(to.data + game::SaveLevels::fileName), slurp(from.data + game::SaveLevels::fileName));
    EXPECT_FALSE(fs::exists(to.data + game::SaveAds::fileName)) << "the carried progress had no ads save";
    EXPECT_EQ(slurp(to.data + game::SaveLevels::fileName + ".bad"), oldLevels);
    EXPECT_EQ(slurp(to.data + game::SaveAds::fileName + ".bad"), oldAds);
    EXPECT_EQ(slurp(to.config + "/settings.json.bad"), oldSettings);
    EXPECT_NE(r.out.find("kept " + to.data + game::SaveAds::fileName + " as "), std::string::npos) << r.out;
    support::Harness after(to.data, to.config);
    EXPECT_EQ(after.settings().getInt("sounds"), 1);
    // music was 1 in the old settings but is not in the carried file, so it reads 0; volume is not
    // a player's key and keeps its 2.
    EXPECT_EQ(after.settings().getInt("music"), 0);
    EXPECT_EQ(after.settings().getInt("volume"), 2);

    // A settings file the game could not read is kept as it was, and the keys go in.
    Install badSettings;
    put(badSettings.config + "/settings.json", "not JSON");
    ASSERT_EQ(importInto(badSettings, file).status, 0);
    EXPECT_EQ(slurp(badSettings.config + "/settings.json.bad"), "not JSON");
    EXPECT_EQ(support::Harness(badSettings.data, badSettings.config).settings().getInt("sounds"), 1);

    // The same file again changes nothing and keeps nothing more.
    const auto before = everything(to);
    // The earlier snapshot already holds the .bad files, so keeping things aside a second time
    // would change their bytes or add names and break the equality.
    ASSERT_EQ(importInto(to, file).status, 0);
    EXPECT_EQ(everything(to), before);
}

TEST(ProgressCommands, RefusedFilesAndAPlayingGameChangeNothing) {
    const Install played = afterLevelOne();
    const std::string good = support::tempFolder() + "/progress";
    ASSERT_EQ(exportFrom(played, good).status, 0);
    const std::string bytes = slurp(good);

    Install target;
    // One save here loads and the other does not; a refused import must leave both as they are.
    put(target.data + game::SaveCoins::fileName, slurp(played.data + game::SaveCoins::fileName));
    put(target.data + game::SaveLevels::fileName, "a levels file that does not load");
    put(target.config + "/settings.json", "{\"sounds\": 0, \"volume\": 3}\n");
    const auto before = everything(target);

    std::string damaged = bytes, newer = bytes, cut = bytes, badSave = bytes;
    damaged[damaged.size() / 2] ^= 0x01;
    // The byte right after the magic is the format number, and the message must quote this 9.
    newer[game::progress::magic.size()] = 9;
    cut.resize(cut.size() / 3);
    // The coins save's end record changed to a record type no stream has.
    const std::string coins = slurp(played.data + game::SaveCoins::fileName);
    // The progress file holds the coins save byte for byte, so its last byte is at start plus size
    // minus 1: a 100-byte save found at 40 ends at 139.
    badSave[badSave.find(coins) + coins.size() - 1] = 0x7F;
    // Without a new seal the changed byte would count as damage to the whole file, and the refusal
    // would not name the coins save.
    badSave = support::resealed(badSave);
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"foreign", "PK\x03\x04 an archive", "not a progress file of this game"},
        {"a save file", slurp(played.data + game::SaveCoins::fileName), "not a progress file of this game"},
        {"damaged", damaged, "damaged"},
        {"cut short", cut, "damaged"},
        {"a bad save inside", badSave, "the coins save (cg86yTJv27bUqL6H.dat) in it does not load"},
        {"newer", newer, "newer version of the game (progress format 9"},
    };
    for (const auto& c : cases) {
        const std::string file = support::tempFolder() + "/candidate";
        put(file, c.bytes);
        const Result r = importInto(target, file);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(everything(target), before) << c.what;
    }

    // This process holds the lock until the test ends, while the import runs in another. The file
    // is the good one that was exported above, so the refusal comes from the lock and not from its
    // contents.
    engine::DataFolder playing(target.data);
    std::string error;
    ASSERT_EQ(playing.lock(&error), engine::DataFolder::Lock::Held) << error;
    const Result r = importInto(target, good);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "dropshaft: cannot import the progress: another game is using the data folder " + target.data +
                         "; close it first\n");
    EXPECT_EQ(everything(target), before);
}

TEST(ProgressCommands, ExportRefusesASaveThatDoesNotLoadAMissingFolderAndBothAtOnce) {
    Install install;
    put(install.data + game::SaveCoins::fileName, "not a stream");
    const std::string file = support::tempFolder() + "/progress";
    Result r = exportFrom(install, file);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(install.data + game::SaveCoins::fileName + " does not load"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file));

    // The folder none is never created, so the export meets a missing folder rather than an empty
    // one.
    r = game("--export-progress " + file + " --data-dir " + support::tempFolder() + "/none");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("there is no data folder"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file));

    // Status 2 marks a command line that cannot be carried out as written, against 1 for a request
    // that was understood but refused.
    r = game("--export-progress " + file + " --import-progress " + file + " " + install.folders());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("one at a time"), std::string::npos) << r.err;
}

}  // namespace
