// dropshaft-save write keeps off a data folder that a game is playing on: the game would
// write its own values back over the file when it quits.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/DataFolder.h"
#include "support/Harness.h"
#include "support/Tools.h"

namespace {

namespace fs = std::filesystem;

support::ToolRun run(const std::string& arguments) { return support::runTool("dropshaft-save", arguments); }

// A file that is missing gives an empty string, the same as an empty file, so comparing the result
// with "" checks for both.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SaveTool, WriteRefusesAFolderAGameIsPlayingOnAndWritesOnceItIsGone) {
    const std::string data = support::tempFolder();
    const std::string json = data + "/ads.json", out = data + "/yth545rreEEF.sfr";
    // The unnamed stream closes at the end of this statement, so the JSON is on disk before the
    // tool reads it.
    std::ofstream(json) << R"({"class": "DataAds", "members": {"numAnuncio": 2}})";
    {
        // The lock lasts no longer than this block, so the second write runs with the folder free.
        engine::DataFolder game(data);
        std::string error;
        ASSERT_EQ(game.lock(&error), engine::DataFolder::Lock::Held) << error;
        const support::ToolRun busy = run("write " + json + " " + out);
        EXPECT_EQ(busy.status, 1);
        EXPECT_EQ(busy.output, "dropshaft-save: " + out + ": not written: another game is using the data folder " +
                                   data + "; close it first\n");
        // The refusal must come before the output file is created, not just before it is filled.
        EXPECT_FALSE(fs::exists(out));
    }
    const support::ToolRun free = run("write " + json + " " + out);
    EXPECT_EQ(free.status, 0) << free.output;
    EXPECT_NE(readText(out), "");
}

}  // namespace
