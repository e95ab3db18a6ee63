// The soak tool stays working: a short run plays the menu and a level and ends cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tool is built beside the tests: BUILD/tools/dropshaft-soak.
fs::path soakTool() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "dropshaft-soak"; }

// A status of -1 means that the pipe could not be opened or that the command did not exit
// normally, for instance because a signal ended it.
struct Result {
    int status = -1;
    std::string output;
};

// Runs the tool through the shell, with its error stream joined to its output so that usage text
// and failures end up in the same string.
Result run(const std::string& arguments) {
    Result r;
    FILE* pipe = ::popen((soakTool().string() + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    // pclose waits for the command and returns a wait status, which has to be decoded before it
    // can be compared with an exit code.
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Soak, AShortRunPlaysTheMenuAndLevelsAndEnds) {
    const Result r = run("--frames 3000 --every 1000 --seed 2");
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(soak: end +frames 3000 +scenes (\d+))"))) << r.output;
    // Two scenes are the menu and at least one level.
    EXPECT_GE(std::stoi(m[1]), 2) << "no level was loaded from the menu:\n" << r.output;
    EXPECT_NE(r.output.find("soak: frames 2000 "), std::string::npos) << r.output;
}

TEST(Soak, ABadCommandLineIsRefusedWithTheUsage) {
    // The three cases are an option without its value, a value that isn't a number and an unknown
    // option.
    for (const char* arguments : {"--frames", "--frames lots", "--colour red"}) {
        const Result r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_NE(r.output.find("Usage: dropshaft-soak"), std::string::npos) << arguments;
    }
}

}  // namespace
