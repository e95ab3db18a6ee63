// Bad input at every door of the real dropshaft program: the command line, the scene
// catalog and its scene files, the data folder and the settings file. Each bad input gives
// one clear message and the documented exit status; nothing crashes or hangs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/services/DataFolder.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// The program sits at the top of the build folder, the test in its tests/ folder.
std::string program() { return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "dropshaft").string(); }

struct Outcome {
    int status = -1;  // exit status, or -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs dropshaft with these arguments; a run that takes longer than 60 s is killed.
Outcome run(const std::vector<std::string>& args) {
    const std::string folder = support::tempFolder();
    const std::string out = folder + "/out", err = folder + "/err";
    const pid_t child = ::fork();
    if (child == 0) {
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(127);
        std::vector<char*> argv;
        const std::string path = program();
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    Outcome result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = readFile(out);
    result.err = readFile(err);
    return result;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// An assets folder whose catalog lists a missing file, a broken file, a folder and a scene
// that loads (a menu with the wallet, which saves the coins when the game quits).
class Doors : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(program())) << program() << " is missing: build the dropshaft target";
        fs::create_directories(assets + "/scenes/folder.json");
        write(assets + "/scenes/catalog.json",
              R"({"scenes": {"Menu": "menu.json", "Missing": "missing.json", "Broken": "broken.json",
                             "Folder": "folder.json"}})");
        fs::copy_file(support::fixturePath("scoring/menu.json"), assets + "/scenes/menu.json");
        write(assets + "/scenes/broken.json", R"({"format": 1, "objects": [{"id": 1, "name": "A",}]})");
    }

    // Runs headless for a few frames on the test's folders, with extra arguments.
    Outcome play(std::vector<std::string> extra, const std::string& data = "", const std::string& config = "") {
        std::vector<std::string> args = {"--headless", "--frames", "3", "--assets-dir", assets,
                                         "--data-dir", data.empty() ? dataDir : data,
                                         "--config-dir", config.empty() ? configDir : config};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }

    // Nothing of a crash: no sanitizer report, no uncaught exception, an ordinary exit.
    static void expectNoCrash(const Outcome& r) {
        EXPECT_NE(r.status, -1) << "killed or hung:\n" << r.err;
        for (const char* sign : {"AddressSanitizer", "runtime error", "terminate called", "LeakSanitizer"})
            EXPECT_EQ(r.err.find(sign), std::string::npos) << r.err;
    }

    const std::string assets = support::tempFolder();
    const std::string dataDir = support::tempFolder();
    const std::string configDir = support::tempFolder();
};

TEST_F(Doors, ABadSceneOrCatalogEndsTheProgramWithOneLineNamingIt) {
    const std::string scenes = assets + "/scenes/";
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"a scene file the catalog lists but that is missing", {"--scene", "Missing"},
         "cannot load the scene \"Missing\": the scene file " + scenes + "missing.json does not exist"},
        {"a scene file that cannot be read", {"--scene", "Folder"},
         "cannot load the scene \"Folder\": cannot read " + scenes + "folder.json: Is a directory"},
        {"a scene file with a syntax error", {"--scene", "Broken"},
         "scene " + scenes + "broken.json: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 49"},
        {"a scene name not in the catalog", {"--scene", "Level 99"}, "dropshaft: no scene \"Level 99\" in the catalog"},
        {"a scene file given on the command line that is missing", {"--scene-file", scenes + "absent.json"},
         "the scene file " + scenes + "absent.json does not exist"},
        {"no catalog at all", {"--assets-dir", dataDir}, "the scene catalog " + dataDir + "/scenes/catalog.json does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = play(c.args);
        expectNoCrash(r);
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(Doors, ADataFolderThatCannotBeMadeIsReportedOnceAndTheGamePlaysOn) {
    write(dataDir + "/plain", "a regular file");
    const std::string data = dataDir + "/plain/data";
    const Outcome r = play({}, data);
    expectNoCrash(r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.err, "cannot create the folder " + data + ": Not a directory; progress will not be saved"), 1) << r.err;
    // That one line is all: the wallet's save at quit writes nothing and says nothing more.
    int warnings = 0;
    for (const auto& line : lines(r.err)) warnings += line.rfind("warning:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(warnings, 1) << r.err;
    EXPECT_NE(r.err.find("headless run of \"Menu\" ended after 3 frames"), std::string::npos) << r.err;
}

TEST_F(Doors, ASettingsFileThatIsNotJsonGivesOneWarningAndEmptySettings) {
    for (const char* text : {"not json {", "", "\xff\xfe{}", "[1, 2, 3]"}) {
        SCOPED_TRACE(text);
        write(configDir + "/settings.json", text);
        const Outcome r = play({});
        expectNoCrash(r);
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(lines(r.err).size(), 2u) << r.err;  // the warning and the end of the run
        EXPECT_EQ(lines(r.err)[0], "warning: settings: " + configDir + "/settings.json is not a JSON object; starting with empty settings");
    }
}

// A pipe where a file is read would block the game for ever waiting for a writer.
TEST_F(Doors, APipeWhereAFileIsReadIsRefusedAtOnce) {
    const std::string pipe = dataDir + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"--scene-file", {"--scene-file", pipe}},
        {"--replay", {"--replay", pipe}},
        {"the catalog", {"--assets-dir", dataDir + "/assets"}},
    };
    fs::create_directories(dataDir + "/assets/scenes");
    ASSERT_EQ(::mkfifo((dataDir + "/assets/scenes/catalog.json").c_str(), 0644), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = play(c.args);
        expectNoCrash(r);
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        const std::string path = std::string(c.what) == "the catalog" ? dataDir + "/assets/scenes/catalog.json" : pipe;
        EXPECT_NE(r.err.find("cannot read " + path + ": not a regular file"), std::string::npos) << r.err;
    }
    // The settings: empty settings, and the pipe stays.
    ASSERT_EQ(::mkfifo((configDir + "/settings.json").c_str(), 0644), 0);
    const Outcome r = play({});
    expectNoCrash(r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines(r.err)[0], "warning: settings: cannot read " + configDir +
                                   "/settings.json: not a regular file; starting with empty settings");
    EXPECT_TRUE(fs::is_fifo(configDir + "/settings.json"));
}

TEST_F(Doors, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    engine::DataFolder first(dataDir);
    std::string error;
    ASSERT_EQ(first.lock(&error), engine::DataFolder::Lock::Held) << error;
    const Outcome r = play({});
    expectNoCrash(r);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "dropshaft: another game is using the data folder " + dataDir + "; close it first\n");
    // Another folder plays.
    EXPECT_EQ(play({}, support::tempFolder()).status, 0);
}

TEST_F(Doors, ABadCommandLineExitsWithStatusTwoAndTheUsage) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "dropshaft: unknown option \"--bogus\""},
        {{"--frames", "many"}, "dropshaft: --frames needs a whole number from 1 to 100000000, not \"many\""},
        {{"--scene"}, "dropshaft: --scene needs a value"},
        {{"--data-dir", ""}, "dropshaft: --data-dir needs a folder, not an empty name"},
        {{"--config-dir", ""}, "dropshaft: --config-dir needs a folder, not an empty name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome r = run(c.args);
        expectNoCrash(r);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind(c.message + "\nUsage: dropshaft", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
