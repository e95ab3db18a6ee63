// The five savers through real files in a harness's data folder, fed by stand-ins that
// have the components' public fields and runtime().
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "engine/services/Files.h"
#include "game/progress/NrbfReader.h"
#include "game/progress/NrbfWriter.h"
#include "game/progress/SaveAds.h"
#include "game/progress/SaveCoins.h"
#include "game/progress/SaveLevels.h"
#include "game/progress/SavePoints.h"
#include "game/progress/SaveSprite.h"
#include "nrbf_vectors.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Attached {
    engine::Runtime* attachedTo = nullptr;
    engine::Runtime& runtime() { return *attachedTo; }
};

struct FakeAdcaller : Attached {
    int numAnuncio = 0;
};
struct FakeGameCoins : Attached {
    // The record keeps 18 of these and 50 of alreadyPlayed, so both vectors are exactly long
    // enough; one entry fewer makes the save throw.
    std::vector<bool> buysprite = std::vector<bool>(18);
    int playerCoins = 0;
    std::vector<bool> alreadyPlayed = std::vector<bool>(50);
    int multiplicate = 0;
};
struct FakeLevels : Attached {
    int playerLevelNow = 1;
    // Ten entries longer than the 50 that the record stores, so a normal save already has a tail
    // to drop.
    std::vector<bool> levelCompleted = std::vector<bool>(60);
};
struct FakePoints : Attached {
    int multiplicatePoints = 0;
    std::vector<int> playerTotalPoints = std::vector<int>(50);
};
struct FakePlayerSprite : Attached {
    std::vector<bool> selectedSprite = std::vector<bool>(26);
};

// Returns a component with its default values, bound to the harness's runtime. It keeps a plain
// pointer, so the harness must outlive it.
template <class T>
T attached(support::Harness& h) {
    T component;
    component.attachedTo = &h.runtime();
    return component;
}

// Builds coins whose values all follow from the seed, so a test can tell which save a record came
// from. Seed 5 gives 5007 coins, multiplicate -5 and buysprite true at 1, 4, 7 and so on.
FakeGameCoins someCoins(support::Harness& h, int seed) {
    auto coins = attached<FakeGameCoins>(h);
    for (std::size_t i = 0; i < coins.buysprite.size(); ++i) coins.buysprite[i] = (i + seed) % 3 == 0;
    coins.playerCoins = 1000 * seed + 7;
    // An odd seed sets every fourth entry, while an even one sets none, since i * seed is then
    // even and cannot leave remainder 1.
    for (std::size_t i = 0; i < coins.alreadyPlayed.size(); ++i) coins.alreadyPlayed[i] = (i * seed) % 4 == 1;
    coins.multiplicate = -seed;
    return coins;
}

template <class Array, class Vector>
bool samePrefix(const Array& record, const Vector& component) {
    // The record's length sets how many entries are compared. The component must be at least that
    // long, and what it has beyond that is ignored.
    return std::equal(record.begin(), record.end(), component.begin());
}

Bytes fileBytes(const std::string& path) { return vectors::readBytes(path); }

TEST(Savers, everyRecordComesBackFromItsFile) {
    support::Harness h;

    auto ads = attached<FakeAdcaller>(h);
    ads.numAnuncio = 2;
    game::SaveAds::SavePlayer(ads);
    EXPECT_EQ(game::SaveAds::LoadPlayer(h.runtime())->numAnuncio, 2);

    const auto coins = someCoins(h, 5);
    // A copy goes to the saver, so the checks below compare against values the save cannot have
    // touched.
    auto saved = coins;
    game::SaveCoins::SavePlayer(saved);
    const auto coinsRecord = game::SaveCoins::LoadPlayer(h.runtime());
    ASSERT_TRUE(coinsRecord.has_value());
    EXPECT_TRUE(samePrefix(coinsRecord->buysprite, coins.buysprite));
    EXPECT_EQ(coinsRecord->playerCoins, 5007);
    EXPECT_TRUE(samePrefix(coinsRecord->alreadyPlayed, coins.alreadyPlayed));
    EXPECT_EQ(coinsRecord->multiplicate, -5);
    EXPECT_FALSE(coinsRecord->loadNow);

    auto levels = attached<FakeLevels>(h);
    levels.playerLevelNow = 23;
    // Entries 0 to 21 are set and the rest stay false, so the boundary lies inside the 50 saved
    // entries.
    for (int i = 0; i < 22; ++i) levels.levelCompleted[i] = true;
    game::SaveLevels::SavePlayer(levels);
    const auto levelsRecord = game::SaveLevels::LoadPlayer(h.runtime());
    ASSERT_TRUE(levelsRecord.has_value());
    EXPECT_EQ(levelsRecord->playerLevelNow, 23);
    EXPECT_TRUE(samePrefix(levelsRecord->levelCompleted, levels.levelCompleted));

    auto points = attached<FakePoints>(h);
    points.multiplicatePoints = 4;
    // Odd entries are negative and even ones positive, which exercises the sign and all the bytes
    // of an int: entry 1 is -1000003, entry 48 is 3696 and entry 49 is -49000147.
    for (int i = 0; i < 50; ++i) points.playerTotalPoints[i] = i % 2 ? -i * 1000003 : i * 77;
    game::SavePoints::SavePlayer(points);
    const auto pointsRecord = game::SavePoints::LoadPlayer(h.runtime());
    ASSERT_TRUE(pointsRecord.has_value());
    EXPECT_EQ(pointsRecord->multiplicatePoints, 4);
    EXPECT_FALSE(pointsRecord->loadNow);
    EXPECT_TRUE(samePrefix(pointsRecord->playerTotalPoints, points.playerTotalPoints));

    auto sprite = attached<FakePlayerSprite>(h);
    // One set entry among 26 shows a shift in position that a uniform array would hide.
    sprite.selectedSprite[19] = true;
    game::SaveSprite::SavePlayer(sprite);
    const auto spriteRecord = game::SaveSprite::LoadPlayer(h.runtime());
    ASSERT_TRUE(spriteRecord.has_value());
    EXPECT_TRUE(samePrefix(spriteRecord->selectedSprite, sprite.selectedSprite));

    // Successful saves and loads are silent, so a single line here means that one of the steps
    // above reported a problem.
    EXPECT_TRUE(h.log().lines().empty());
}

// What the game writes is the reference stream of the same values (those with loadNow false,
// the only value the game writes).
TEST(Savers, filesHoldTheReferenceBytes) {
    const auto json = [](const std::string& name) { return vectors::objectFromJson(support::fixturePath("nrbf/" + name + ".json")); };
    const auto bin = [](const std::string& name) { return vectors::readBytes(support::fixturePath("nrbf/" + name + ".bin")); };
    // The pointer from find is used unchecked, so the name must be a member of the object. A
    // member of another type makes std::get throw, which fails the test.
    const auto ints = [](const game::nrbf::Object& o, const char* name) { return std::get<std::int32_t>(*o.find(name)); };
    const auto bools = [](const game::nrbf::Object& o, const char* name) { return std::get<std::vector<bool>>(*o.find(name)); };
    support::Harness h;

    // Both streams go through the same harness and so the same file; the second pass also checks
    // that a save fully replaces the first.
    for (const char* name : {"DataAds_varied", "DataAds_negative"}) {
        auto ads = attached<FakeAdcaller>(h);
        ads.numAnuncio = ints(json(name), "numAnuncio");
        game::SaveAds::SavePlayer(ads);
        EXPECT_EQ(fileBytes(game::SaveAds::path(h.runtime())), bin(name)) << name;
    }
    for (const char* name : {"DataCoins_default", "DataCoins_extremes"}) {
        const auto values = json(name);
        auto coins = attached<FakeGameCoins>(h);
        coins.buysprite = bools(values, "buysprite");
        coins.playerCoins = ints(values, "playerCoins");
        coins.alreadyPlayed = bools(values, "alreadyPlayed");
        coins.multiplicate = ints(values, "multiplicate");
        game::SaveCoins::SavePlayer(coins);
        EXPECT_EQ(fileBytes(game::SaveCoins::path(h.runtime())), bin(name)) << name;
    }
    for (const char* name : {"DataLevels_varied", "DataLevels_extremes"}) {
        const auto values = json(name);
        auto levels = attached<FakeLevels>(h);
        levels.playerLevelNow = ints(values, "playerLevelNow");
        // Replaces the default 60 entries with the fixture's array, so this case does not depend
        // on the tail being dropped.
        levels.levelCompleted = bools(values, "levelCompleted");
        game::SaveLevels::SavePlayer(levels);
        EXPECT_EQ(fileBytes(game::SaveLevels::path(h.runtime())), bin(name)) << name;
    }
    for (const char* name : {"DataPoints_default", "DataPoints_extremes"}) {
        const auto values = json(name);
        auto points = attached<FakePoints>(h);
        points.multiplicatePoints = ints(values, "multiplicatePoints");
        const auto entries = std::get<std::vector<std::int32_t>>(*values.find("playerTotalPoints"));
        points.playerTotalPoints.assign(entries.begin(), entries.end());
        game::SavePoints::SavePlayer(points);
        EXPECT_EQ(fileBytes(game::SavePoints::path(h.runtime())), bin(name)) << name;
    }
    for (const char* name : {"DataSprite_varied", "DataSprite_one"}) {
        auto sprite = attached<FakePlayerSprite>(h);
        sprite.selectedSprite = bools(json(name), "selectedSprite");
        game::SaveSprite::SavePlayer(sprite);
        EXPECT_EQ(fileBytes(game::SaveSprite::path(h.runtime())), bin(name)) << name;
    }
}

TEST(Savers, onlyTheFirstEntriesOfALongerArrayAreSaved) {
    support::Harness h;
    auto levels = attached<FakeLevels>(h);  // 60 entries, as the component has
    levels.playerLevelNow = 51;
    // The first 50 entries are true and the last 10 false, so a record that took an entry from the
    // tail would fail the all_of check below.
    std::fill(levels.levelCompleted.begin(), levels.levelCompleted.begin() + 50, true);
    std::fill(levels.levelCompleted.begin() + 50, levels.levelCompleted.end(), false);
    game::SaveLevels::SavePlayer(levels);
    const std::string path = game::SaveLevels::path(h.runtime());
    EXPECT_EQ(fileBytes(path).size(), 217u);
    const auto record = game::SaveLevels::LoadPlayer(h.runtime());
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(std::all_of(record->levelCompleted.begin(), record->levelCompleted.end(), [](bool b) { return b; }));

    auto sprite = attached<FakePlayerSprite>(h);
    // The 26 existing entries stay false and 14 true ones are appended, the reverse of the levels
    // case: a true entry in the record would have to come from beyond the first 26.
    sprite.selectedSprite.resize(40, true);
    game::SaveSprite::SavePlayer(sprite);
    const auto spriteRecord = game::SaveSprite::LoadPlayer(h.runtime());
    EXPECT_EQ(fileBytes(game::SaveSprite::path(h.runtime())).size(), 172u);
    EXPECT_TRUE(std::none_of(spriteRecord->selectedSprite.begin(), spriteRecord->selectedSprite.end(), [](bool b) { return b; }));
}

// A component array shorter than the record's: the save throws before the file is opened.
TEST(Savers, aShortArrayThrowsAndLeavesTheFileAsItWas) {
    support::Harness h;
    const std::string coinsPath = game::SaveCoins::path(h.runtime());
    auto good = someCoins(h, 2);
    // The coins file exists before the failing saves while the other three do not, so the loop can
    // check both outcomes: old content kept and no file created.
    game::SaveCoins::SavePlayer(good);
    const Bytes before = fileBytes(coinsPath);

    struct Case {
        const char* name;
        // The lambdas below capture the components by reference, so those must stay alive until
        // the loop has run.
        std::function<void()> save;
        std::string path;
    };
    // Seed 3 differs from the seed 2 already on disk, so a save that got through would change the
    // bytes.
    auto shortBuy = someCoins(h, 3);
    // Each array is cut to one entry below what its record needs, the smallest shortage that must
    // be refused.
    shortBuy.buysprite.resize(17);
    auto shortPlayed = someCoins(h, 3);
    shortPlayed.alreadyPlayed.resize(49);
    auto levels = attached<FakeLevels>(h);
    levels.levelCompleted.resize(49);
    auto points = attached<FakePoints>(h);
    points.playerTotalPoints.resize(49);
    auto sprite = attached<FakePlayerSprite>(h);
    sprite.selectedSprite.resize(25);
    const std::vector<Case> cases = {
        {"coins, buysprite 17", [&] { game::SaveCoins::SavePlayer(shortBuy); }, coinsPath},
        {"coins, alreadyPlayed 49", [&] { game::SaveCoins::SavePlayer(shortPlayed); }, coinsPath},
        {"levels 49", [&] { game::SaveLevels::SavePlayer(levels); }, game::SaveLevels::path(h.runtime())},
        {"points 49", [&] { game::SavePoints::SavePlayer(points); }, game::SavePoints::path(h.runtime())},
        {"sprite 25", [&] { game::SaveSprite::SavePlayer(sprite); }, game::SaveSprite::path(h.runtime())},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.save(), std::out_of_range) << c.name;
        if (c.path == coinsPath) {
            EXPECT_EQ(fileBytes(coinsPath), before) << c.name;
        } else {
            EXPECT_FALSE(std::filesystem::exists(c.path)) << c.name << ": no file is created";
        }
    }
    // The one entry is the coins file from the first save. A default-constructed iterator marks
    // the end of the listing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.dataDir()), {}), 1) << "no temporary file is left";
}

TEST(Savers, savingTwiceKeepsOnlyTheSecondRecord) {
    support::Harness h;
    auto first = someCoins(h, 9);
    game::SaveCoins::SavePlayer(first);
    // Seed 4 leaves alreadyPlayed all false where seed 9 set entries 1, 5, 9 and so on, so flags
    // left over from the first save would show in the last check.
    auto second = someCoins(h, 4);
    game::SaveCoins::SavePlayer(second);
    const std::string path = game::SaveCoins::path(h.runtime());
    EXPECT_EQ(fileBytes(path).size(), 287u);
    const auto record = game::SaveCoins::LoadPlayer(h.runtime());
    ASSERT_TRUE(record.has_value());
    // 1000 * 4 + 7; the first save would have given 9007.
    EXPECT_EQ(record->playerCoins, 4007);
    EXPECT_TRUE(samePrefix(record->alreadyPlayed, second.alreadyPlayed));
}

// Each file holding the stream of another record class loads as nothing.
TEST(Savers, anotherClassInTheFileLoadsAsNothing) {
    support::Harness h;
    const Bytes levelsStream = vectors::readBytes(support::fixturePath("nrbf/DataLevels_varied.bin"));
    const Bytes coinsStream = vectors::readBytes(support::fixturePath("nrbf/DataCoins_varied.bin"));
    // Writes the bytes straight to the path a saver reads, since the savers themselves could not
    // put another class there.
    const auto put = [](const std::string& path, const Bytes& bytes) { engine::files::replace(path, bytes.data(), bytes.size()); };
    put(game::SaveAds::path(h.runtime()), levelsStream);
    put(game::SaveCoins::path(h.runtime()), levelsStream);
    // The levels file gets the coins stream instead, because the levels stream would be a valid
    // record here.
    put(game::SaveLevels::path(h.runtime()), coinsStream);
    put(game::SavePoints::path(h.runtime()), levelsStream);
    put(game::SaveSprite::path(h.runtime()), levelsStream);
    EXPECT_FALSE(game::SaveAds::LoadPlayer(h.runtime()).has_value());
    EXPECT_FALSE(game::SaveCoins::LoadPlayer(h.runtime()).has_value());
    EXPECT_FALSE(game::SaveLevels::LoadPlayer(h.runtime()).has_value());
    EXPECT_FALSE(game::SavePoints::LoadPlayer(h.runtime()).has_value());
    EXPECT_FALSE(game::SaveSprite::LoadPlayer(h.runtime()).has_value());
    // Each of the five refused loads logs one line; the next check looks at the full text for
    // coins, path and reason included.
    EXPECT_EQ(h.log().lines().size(), 5u);
    EXPECT_TRUE(h.log().contains(game::SaveCoins::path(h.runtime()) + " loads as nothing: holds a DataLevels object, not a DataCoins record"));
}

TEST(Savers, anAbsentFileLogs404ForCoinsLevelsAndPointsOnly) {
    support::Harness h;
    // The two silent loads come first, so the empty log after them proves that neither wrote a
    // line.
    EXPECT_FALSE(game::SaveAds::LoadPlayer(h.runtime()).has_value());
    EXPECT_FALSE(game::SaveSprite::LoadPlayer(h.runtime()).has_value());
    EXPECT_TRUE(h.log().lines().empty());

    EXPECT_FALSE(game::SaveCoins::LoadPlayer(h.runtime()).has_value());
    EXPECT_FALSE(game::SaveLevels::LoadPlayer(h.runtime()).has_value());
    EXPECT_FALSE(game::SavePoints::LoadPlayer(h.runtime()).has_value());
    // The lines are compared by position, so this order must match the order of the three loads
    // above.
    const std::vector<std::string> expected = {
        "Error 404 in " + h.dataDir() + "/cg86yTJv27bUqL6H.dat",
        "Error 404 in " + h.dataDir() + "/pa49YNaux4ZBHapT.save",
        "Error 404 in " + h.dataDir() + "/EfXsttbF4ywZj98K.save",
    };
    // ASSERT, because the loop indexes the log by the expected count and would run past the end of
    // a shorter one.
    ASSERT_EQ(h.log().lines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(h.log().lines()[i].text, expected[i]);
        EXPECT_EQ(h.log().lines()[i].level, engine::Log::Level::Info);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.dataDir()), {}), 0) << "loading creates nothing";
}

// Lowers the largest file this process may write, for the scope (root ignores permissions,
// not this limit); writing past it fails with EFBIG instead of raising a signal.
class FileSizeLimit {
public:
    // The current limit is read first so that it can be restored. SIGXFSZ is ignored before the
    // limit drops, because its default action would end the test process. The limit covers every
    // file the process writes, so the scope should hold little more than the write under test.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Just the soft limit changes. The hard limit stays as it was, which lets an unprivileged
        // process raise the soft one again in the destructor.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back up before the old handler returns, so there is no moment when the
    // lowered limit could raise a deadly signal.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t previousHandler_{};
};

TEST(Savers, aFailedWriteKeepsTheOldContent) {
    support::Harness h;
    auto old = someCoins(h, 1);
    game::SaveCoins::SavePlayer(old);
    const std::string path = game::SaveCoins::path(h.runtime());
    const Bytes before = fileBytes(path);
    // Seed 6 would store 6007 coins against the 1007 on disk, so the final load shows which record
    // survived.
    auto next = someCoins(h, 6);
    {
        // The block ends the limit before the checks, so they and any later output run under the
        // normal one.
        FileSizeLimit limit(100);  // the stream is 287 bytes
        EXPECT_THROW(game::SaveCoins::SavePlayer(next), engine::FileError);
    }
    // The old bytes are intact, so the failed write never reached the file itself.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.dataDir()), {}), 1) << "no temporary file is left";
    EXPECT_EQ(game::SaveCoins::LoadPlayer(h.runtime())->playerCoins, 1007);
}

TEST(Savers, aDataFolderUnderARegularFileFailsToSave) {
    const std::string blocker = support::tempFolder() + "/blocker";
    // The temporary stream closes at the end of this statement, so the regular file is in place
    // before the harness uses a path below it.
    std::ofstream(blocker) << "a regular file";
    support::Harness h(blocker + "/data", support::tempFolder());
    auto coins = someCoins(h, 1);
    EXPECT_THROW(game::SaveCoins::SavePlayer(coins), engine::FileError);
    // Loading throws too: a path that runs through a regular file is an error here, not an absent
    // save that loads as nothing.
    EXPECT_THROW(game::SaveCoins::LoadPlayer(h.runtime()), engine::FileError);
    // The existence check, unlike the load, answers false for the same path without throwing.
    EXPECT_FALSE(h.runtime().dataFolder().exists(game::SaveCoins::path(h.runtime())));
}

}  // namespace
