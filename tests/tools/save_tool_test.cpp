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

namespace {

namespace fs = std::filesystem;

fs::path saveTool() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "dropshaft-save"; }

struct Result {
    int status = -1;
    std::string output;
};

Result run(const std::string& arguments) {
    Result r;
    FILE* pipe = ::popen((saveTool().string() + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SaveTool, WriteRefusesAFolderAGameIsPlayingOnAndWritesOnceItIsGone) {
    const std::string data = support::tempFolder();
    const std::string json = data + "/ads.json", out = data + "/yth545rreEEF.sfr";
    std::ofstream(json) << R"({"class": "DataAds", "members": {"numAnuncio": 2}})";
    {
        engine::DataFolder game(data);
        std::string error;
        ASSERT_EQ(game.lock(&error), engine::DataFolder::Lock::Held) << error;
        const Result busy = run("write " + json + " " + out);
        EXPECT_EQ(busy.status, 1);
        EXPECT_EQ(busy.output, "dropshaft-save: " + out + ": not written: another game is using the data folder " +
                                   data + "; close it first\n");
        EXPECT_FALSE(fs::exists(out));
    }
    const Result free = run("write " + json + " " + out);
    EXPECT_EQ(free.status, 0) << free.output;
    EXPECT_NE(readText(out), "");
}

}  // namespace
