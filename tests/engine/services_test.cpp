// Stored settings across a relaunch, a corrupt settings file, and atomic file replacement.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "support/Harness.h"

namespace {

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(Settings, AbsentKeysReadZeroAndWrittenOnesSurviveARelaunch) {
    const std::string folder = support::tempFolder() + "/config";
    engine::Log log;
    log.setEcho(false);
    {
        engine::Settings settings(folder, log);
        EXPECT_EQ(settings.getInt("person"), 0);
        settings.setInt("person", 1);
        settings.setInt("music", -3);
    }
    engine::Settings again(folder, log);
    EXPECT_EQ(again.getInt("person"), 1);
    EXPECT_EQ(again.getInt("music"), -3);
    EXPECT_EQ(again.getInt("sounds"), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Settings, AFileThatIsNotJsonGivesOneWarningAndEmptySettings) {
    const struct { const char* what; const char* text; std::size_t warnings; int person; } cases[] = {
        {"not json", "{person: 1", 1, 0},
        {"not an object", "[1, 2]", 1, 0},
        {"one bad value", R"({"person": 1, "music": "loud"})", 1, 1},
        {"too large an integer", R"({"person": 99999999999})", 1, 0},
    };
    for (const auto& c : cases) {
        const std::string folder = support::tempFolder();
        write(folder + "/settings.json", c.text);
        engine::Log log;
        log.setEcho(false);
        engine::Settings settings(folder, log);
        EXPECT_EQ(log.lines().size(), c.warnings) << c.what;
        EXPECT_EQ(settings.getInt("person"), c.person) << c.what;
    }
}

TEST(Files, AFailedReplaceLeavesTheOldFile) {
    const std::string folder = support::tempFolder();
    const std::string path = folder + "/save.dat";
    engine::files::replace(path, std::string("old"));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool enforced = ::access(folder.c_str(), W_OK) != 0;  // root ignores folder permissions
    if (enforced) {
        EXPECT_THROW(engine::files::replace(path, std::string("new")), engine::FileError);
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // A target whose folder is a regular file fails for everyone, root included.
    EXPECT_THROW(engine::files::replace(path + "/inner", std::string("new")), engine::FileError);
    const auto bytes = engine::files::read(path, 100);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no temporary left
}

TEST(Files, ReadRefusesAFileLargerThanTheCap) {
    const std::string path = support::tempFolder() + "/big";
    write(path, std::string(200, 'x'));
    EXPECT_THROW(engine::files::read(path, 100), engine::FileError);
    EXPECT_FALSE(engine::files::read(path + "-absent", 100));
}

}  // namespace

namespace {

TEST(Files, LeftoversOfAKilledSaveGoAndOthersStay) {
    const std::string folder = support::tempFolder();
    const std::string dead = "/save.dat.tmp999999999-17";  // no such process
    const std::string alive = "/save.dat.tmp" + std::to_string(::getpid()) + "-18";
    for (const std::string& name : {dead, alive, std::string("/save.dat"), std::string("/notes.tmp")})
        write(folder + name, "x");
    EXPECT_EQ(engine::files::removeLeftovers(folder), 1);
    EXPECT_FALSE(std::filesystem::exists(folder + dead));
    EXPECT_TRUE(std::filesystem::exists(folder + alive));
    EXPECT_TRUE(std::filesystem::exists(folder + "/save.dat"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/notes.tmp"));
}

}  // namespace
