// The game program loads its window device as a module only when it opens a window.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// The program sits at the top of the build folder, the test in its tests/ folder.
fs::path buildFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome run(const fs::path& program, const std::string& arguments, const std::string& folder = support::tempFolder()) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + program.string() +
                                " --assets-dir " + (buildFolder() / "assets").string() + " --data-dir " + folder +
                                " --config-dir " + folder + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(WindowModule, TheProgramOpensItsWindowThroughTheModuleFoundBesideIt) {
    const fs::path program = buildFolder() / "dropshaft";
    ASSERT_TRUE(fs::exists(program)) << program << " is missing: build the dropshaft target";
    const std::string shot = support::tempFolder() + "/shot.png";
    const Outcome window = run(program, "--screenshot " + shot);
    EXPECT_EQ(window.status, 0) << window.output;
    EXPECT_TRUE(fs::exists(shot)) << window.output;
}

std::string bytesOf(const fs::path& file) {
    std::string bytes;
    if (FILE* in = std::fopen(file.c_str(), "rb")) {
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
        std::fclose(in);
    }
    return bytes;
}

TEST(WindowModule, TheWindowsQuickEndKeepsWhatTheQuitHooksSaved) {
    // The program ends without tearing the window down, once the quit hooks have run: the
    // wallet they save is on disk, as the headless game (which ends the usual way) writes it.
    const fs::path program = buildFolder() / "dropshaft";
    const std::string window = support::tempFolder(), headless = support::tempFolder();
    const Outcome windowRun = run(program, "--frames 3 --dt 0.0166667", window);
    ASSERT_EQ(windowRun.status, 0) << windowRun.output;
    ASSERT_EQ(run(program, "--headless --frames 3", headless).status, 0);
    const std::string coins = "/cg86yTJv27bUqL6H.dat";
    ASSERT_TRUE(fs::exists(window + coins)) << windowRun.output;
    EXPECT_EQ(bytesOf(window + coins), bytesOf(headless + coins));
}

TEST(WindowModule, WithoutTheModuleTheProgramStillRunsHeadlessAndSaysWhyNoWindowOpens) {
    // A copy of the program alone in a folder: no lib/dropshaft/ beside it or above it.
    const fs::path alone = fs::path(support::tempFolder()) / "bin" / "dropshaft";
    fs::create_directories(alone.parent_path());
    fs::copy_file(buildFolder() / "dropshaft", alone);
    const Outcome headless = run(alone, "--headless --frames 5");
    EXPECT_EQ(headless.status, 0) << headless.output;
    const Outcome window = run(alone, "--frames 1");
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.output.find("dropshaft-window.so is not installed"), std::string::npos) << window.output;
}

}  // namespace
