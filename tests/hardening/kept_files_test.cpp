// Progress that the game cannot read is never lost: a coins file that fails to load (not a
// save stream, cut short, another record, far too large) is kept as NAME.bad when the
// wallet saves at quit, and the new file is a whole record; a file the game may not read
// is not replaced at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveSets.h"
#include "engine/services/FileKeeper.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A levels record, as the game writes it, to put where the coins belong.
std::string levelsStream() {
    const std::string folder = support::tempFolder();
    hardening::SaveWorld world(folder);
    hardening::Savers savers(world.runtime);
    savers.set(5);
    savers.save(2);
    return readText(hardening::filePath(world.runtime, 2));
}

// The menu with the wallet on these folders: it loads the coins on wake and saves at quit.
void playMenu(support::Harness& h) {
    h.log().setEcho(false);
    h.addSceneFile("Shop", "scoring/menu.json");
    ASSERT_TRUE(h.load("Shop"));
    h.frames(3);
    h.quit();
}

TEST(KeptFiles, ACoinsFileThatFailsToLoadIsKeptBesideTheNewOne) {
    const std::string levels = levelsStream();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", "not a save file at all"},
        {"cut short", levels.substr(0, 40)},
        {"another record", levels},
        {"far too large", std::string(70 * 1024, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = support::tempFolder(), config = support::tempFolder();
        const std::string coins = data + "/cg86yTJv27bUqL6H.dat";
        write(coins, c.bytes);
        support::Harness h(data, config);
        playMenu(h);
        EXPECT_EQ(readText(coins + ".bad"), c.bytes);
        EXPECT_EQ(h.log().count(coins + " could not be loaded; kept it as " + coins + ".bad before writing it anew"), 1u);
        EXPECT_TRUE(game::SaveCoins::LoadPlayer(h.runtime()));  // the new file is a whole record
    }
}

// The file is renamed aside, not copied: the kept file is the very file that failed, so
// its size costs nothing and no half-made copy can stand beside the new file.
TEST(KeptFiles, TheFailedFileIsRenamedAsideNotCopied) {
    const std::string data = support::tempFolder(), config = support::tempFolder();
    const std::string coins = data + "/cg86yTJv27bUqL6H.dat";
    write(coins, std::string(70 * 1024, '\0'));
    struct stat before {}, kept {};
    ASSERT_EQ(::stat(coins.c_str(), &before), 0);
    support::Harness h(data, config);
    playMenu(h);
    ASSERT_EQ(::stat((coins + ".bad").c_str(), &kept), 0);
    EXPECT_EQ(kept.st_ino, before.st_ino);
}

// Each later failure keeps its file too: the newest is NAME.bad, older ones move up to
// NAME.1.bad ... NAME.4.bad, and past five the oldest goes, with one line.
TEST(KeptFiles, EachFailureIsKeptWithoutReplacingAnEarlierOne) {
    const std::string data = support::tempFolder(), config = support::tempFolder();
    const std::string coins = data + "/cg86yTJv27bUqL6H.dat";
    const auto spoiled = [](int round) { return "spoiled wallet " + std::to_string(round); };
    const auto kept = [&](int age) { return engine::FileKeeper::keptName(coins, age); };
    for (int round = 1; round <= 7; ++round) {
        SCOPED_TRACE(round);
        write(coins, spoiled(round));
        support::Harness h(data, config);
        playMenu(h);
        const int held = std::min(round, engine::FileKeeper::maxKept);
        for (int age = 0; age < held; ++age) EXPECT_EQ(readText(kept(age)), spoiled(round - age)) << age;
        EXPECT_FALSE(fs::exists(kept(held)));
        const std::string oldestGone = "removed " + kept(4) + ", the oldest of the 5 kept copies of " + coins;
        EXPECT_EQ(h.log().count(oldestGone), round > 5 ? 1u : 0u);
        EXPECT_TRUE(game::SaveCoins::LoadPlayer(h.runtime()));
    }
}

// A gap left among the kept files (one removed by hand, or a keep that was killed half-way)
// is filled from below: nothing above it moves, nothing is lost.
TEST(KeptFiles, AGapAmongTheKeptFilesIsFilledWithoutLosingAny) {
    const std::string data = support::tempFolder(), config = support::tempFolder();
    const std::string coins = data + "/cg86yTJv27bUqL6H.dat";
    const auto kept = [&](int age) { return engine::FileKeeper::keptName(coins, age); };
    for (const int age : {0, 2, 3, 4}) write(kept(age), "kept " + std::to_string(age));
    write(coins, "spoiled");
    support::Harness h(data, config);
    playMenu(h);
    EXPECT_EQ(readText(kept(0)), "spoiled");
    EXPECT_EQ(readText(kept(1)), "kept 0");
    for (const int age : {2, 3, 4}) EXPECT_EQ(readText(kept(age)), "kept " + std::to_string(age));
    for (const auto& line : h.log().lines()) EXPECT_EQ(line.text.find("removed "), std::string::npos) << line.text;
}

TEST(KeptFiles, ACoinsFileThatLoadsIsReplacedWithNothingKept) {
    const std::string data = support::tempFolder(), config = support::tempFolder();
    {
        support::Harness first(data, config);
        playMenu(first);
    }
    support::Harness h(data, config);
    playMenu(h);
    EXPECT_FALSE(fs::exists(data + "/cg86yTJv27bUqL6H.dat.bad"));
}

// Run as another user when the test runs as root, who may read anything.
TEST(KeptFiles, ACoinsFileThatMayNotBeReadIsNeverReplaced) {
    const std::string data = support::tempFolder(), config = support::tempFolder();
    const std::string coins = data + "/cg86yTJv27bUqL6H.dat";
    write(coins, levelsStream());
    ::chmod(coins.c_str(), 0);
    const std::string report = hardening::inChild([&] {
        if (::geteuid() == 0) {
            for (const std::string& path : {data, config, coins})
                if (::chown(path.c_str(), 65534, 65534) != 0) return std::string("cannot hand the files over");
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) return std::string("cannot become another user");
        }
        support::Harness h(data, config);
        playMenu(h);
        std::string problems;
        if (fs::exists(coins + ".bad")) problems += "a copy was made; ";
        const std::string leftAlone = coins + " could not be read when it was loaded; it is not replaced";
        const auto& lines = h.log().lines();
        if (std::none_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text.find(leftAlone) != std::string::npos; })) {
            problems += "no line says the file was left alone:";
            for (const auto& l : lines) problems += " [" + l.text + "]";
        }
        return problems;
    });
    EXPECT_EQ(report, "");
    ::chmod(coins.c_str(), 0644);
    EXPECT_EQ(readText(coins), levelsStream());
}

}  // namespace
