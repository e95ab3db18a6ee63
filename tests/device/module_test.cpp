// The game program loads its window device as a module only when it opens a window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Without /proc (a chroot, a bare container) the program cannot read its own location from
// /proc/self/exe; it must still never load a module from the current folder, where anyone
// may have put one. /proc is hidden in a mount namespace of the child's own (so the case
// needs that right, which root has); the planted module is not one at all, so loading it
// would show in the message.
TEST(WindowModule, WithoutProcTheModuleIsNeverTakenFromTheCurrentFolder) {
    const fs::path planted = support::tempFolder();
    fs::create_directories(planted / "lib" / "dropshaft");
    std::ofstream(planted / "lib" / "dropshaft" / "dropshaft-window.so") << "planted";
    const fs::path alone = fs::path(support::tempFolder()) / "bin" / "dropshaft";
    fs::create_directories(alone.parent_path());
    fs::copy_file(buildFolder() / "dropshaft", alone);
    const std::string data = support::tempFolder(), output = support::tempFolder() + "/output";
    const std::string assets = (buildFolder() / "assets").string();
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0 || ::chdir(planted.c_str()) != 0)
            ::_exit(125);
        std::vector<std::string> args = {alone.string(), "--frames", "1", "--assets-dir", assets,
                                         "--data-dir", data, "--config-dir", data};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 125) GTEST_SKIP() << "no right to hide /proc here";
    std::stringstream text;
    text << std::ifstream(output).rdbuf();
    const std::string said = text.str();
    EXPECT_EQ(said.find("planted"), std::string::npos) << said;
    EXPECT_EQ(said.find("cannot load"), std::string::npos) << said;
    EXPECT_EQ(said.find(planted.string()), std::string::npos) << said;
    EXPECT_NE(said.find("dropshaft-window.so is not installed (looked for " + alone.parent_path().string() + "/lib/"),
              std::string::npos)
        << said;
}

}  // namespace
