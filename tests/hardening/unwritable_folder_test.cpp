// A data folder that is there but cannot be written (a read-only mount, another user's
// folder, a disk with no free inodes) does not stop the game: it plays on with the saves it
// finds, writes none, and says so in one line. The read-only mounts are made in a mount
// namespace of the child that runs the game, so they need the right to make one (root, as
// the tests run in CI); without it those cases are skipped. Another user's folder is
// played as user 65534 when the test runs as root, else with the folder's write bit off.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "SaveSets.h"
#include "engine/services/DataFolder.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

constexpr int cannotPrepare = 77;
const std::string coinsName = "/cg86yTJv27bUqL6H.dat";

std::string program() { return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "dropshaft").string(); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> warnings(const std::string& text) {
    std::vector<std::string> found;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("warning:", 0) == 0) found.push_back(line);
    return found;
}

// A mount namespace of this process's own, so that what it mounts is seen by no one else.
bool ownMounts() {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool remountReadOnly(const std::string& folder) {
    return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount("none", folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Whether this process may make mount namespaces (it tries in a child).
bool mayMount() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(ownMounts() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Outcome {
    int status = -1;
    std::string err;
};

// Runs the game headless on the data folder in a child that first calls prepare, which
// returns false when it cannot make the case (the status is then cannotPrepare). Every
// folder but the data folder is open to any user.
Outcome playIn(const std::string& data, const std::function<bool()>& prepare) {
    const std::string config = support::tempFolder(), assets = support::tempFolder(), err = support::tempFolder() + "/err";
    fs::create_directories(assets + "/scenes");
    write(assets + "/scenes/catalog.json", R"({"scenes": {"Menu": "menu.json"}})");
    fs::copy_file(support::fixturePath("scoring/menu.json"), assets + "/scenes/menu.json");
    for (const std::string& open : {config, assets, assets + "/scenes"}) ::chmod(open.c_str(), 0777);
    ::chmod(data.c_str(), 0755);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(127);
        if (!prepare()) ::_exit(cannotPrepare);
        const std::string path = program();
        std::vector<std::string> args = {path, "--headless", "--frames", "3", "--assets-dir", assets,
                                         "--data-dir", data, "--config-dir", config};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(err)};
}

// A folder with the coins file of an earlier game (122 coins), and its lock file when
// withLock.
std::string earlierFolder(bool withLock) {
    const std::string data = support::tempFolder();
    hardening::SaveWorld world(data);
    hardening::Savers savers(world.runtime);
    savers.set(122);
    savers.save(0);
    if (withLock) write(data + engine::DataFolder::lockName, "");
    return data;
}

std::size_t entries(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The game on the folder, prepared so: it exits 0 with one warning, naming the folder and
// the reason, and leaves the folder as it was.
void expectPlaysOnWithoutSaving(const std::string& data, const std::function<bool()>& prepare, const std::string& reason) {
    const std::string before = readFile(data + coinsName);
    const std::size_t filesBefore = entries(data);
    const Outcome r = playIn(data, prepare);
    ASSERT_NE(r.status, cannotPrepare) << "cannot make the case: " << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = warnings(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("data folder " + data), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(reason + "; progress will not be saved"), std::string::npos) << lines[0];
    EXPECT_EQ(readFile(data + coinsName), before);
    EXPECT_EQ(entries(data), filesBefore);
}

TEST(UnwritableFolder, AReadOnlyMountPlaysOnWithoutSaving) {
    if (!mayMount()) GTEST_SKIP() << "no right to make a mount namespace here";
    for (const bool withLock : {true, false}) {
        SCOPED_TRACE(withLock ? "lock file there" : "no lock file");
        const std::string data = earlierFolder(withLock);
        expectPlaysOnWithoutSaving(data, [&] { return ownMounts() && remountReadOnly(data); }, "Read-only file system");
    }
}

TEST(UnwritableFolder, AnotherUsersFolderPlaysOnWithoutSaving) {
    const std::string data = earlierFolder(false);
    expectPlaysOnWithoutSaving(data, [&] {
        if (::geteuid() != 0) return ::chmod(data.c_str(), 0555) == 0;
        return ::setgid(65534) == 0 && ::setuid(65534) == 0;
    }, "Permission denied");
    ::chmod(data.c_str(), 0755);
}

// A disk with no free inode left: the lock file cannot be made. The folder is a small
// file system of the child's own, filled up before the game starts.
TEST(UnwritableFolder, ADiskWithNoFreeInodesPlaysOnWithoutSaving) {
    if (!mayMount()) GTEST_SKIP() << "no right to make a mount namespace here";
    const std::string data = support::tempFolder();
    const Outcome r = playIn(data, [&] {
        if (!ownMounts() || ::mount("none", data.c_str(), "tmpfs", 0, "nr_inodes=8,size=1m") != 0) return false;
        for (int i = 0; std::ofstream(data + "/filler" + std::to_string(i)).good(); ++i) {}
        return true;
    });
    ASSERT_NE(r.status, cannotPrepare) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = warnings(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0], "warning: cannot lock the data folder " + data + ": cannot open " + data +
                            "/dropshaft.lock: No space left on device; progress will not be saved");
}

// A lock taken through a read-only descriptor keeps a second game off the folder as well.
TEST(UnwritableFolder, TheLockOnAReadOnlyLockFileStillKeepsASecondGameOff) {
    const std::string data = earlierFolder(true);
    ::chmod(data.c_str(), 0755);
    const std::string report = hardening::inChild([&] {
        if (::geteuid() == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) return std::string("cannot become another user");
        } else if (::chmod((data + engine::DataFolder::lockName).c_str(), 0444) != 0) {
            return std::string("cannot make the lock file read-only");
        }
        std::string error;
        engine::DataFolder first(data), second(data);
        if (first.lock(&error) == engine::DataFolder::Lock::InUse) return "first: " + error;
        if (second.lock(&error) != engine::DataFolder::Lock::InUse) return "second: " + error;
        return std::string();
    });
    EXPECT_EQ(report, "");
}

}  // namespace
