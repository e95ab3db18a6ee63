// A level run through the scoring fixture: distance marks, fragments, the floor, the
// level-complete summary of points and coins, the best per level, the wallet and the
// completed level, in the save files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "game/progress/levels.h"
#include "game/scoring/gameCoins.h"
#include "game/scoring/points.h"
#include "game/scoring/ScoringScenes.h"

namespace {

using namespace scoringtest;
using game::SaveCoins;
using game::SaveLevels;
using game::SavePoints;
using support::Harness;

constexpr int levelIndex = 2;  // the fixture is "Level 3"

void expectPointsLines(Harness& h, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(text(h, "PointsLine" + std::to_string(i)), lines[i]) << i;
    EXPECT_EQ(text(h, "FragmentsLine"), lines[4]);
}

void expectCoinsLines(Harness& h, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(text(h, "CoinsLine" + std::to_string(i)), lines[i]) << i;
}

// Backdates a save file, so a later write shows in its time.
std::filesystem::file_time_type backdate(const std::string& path) {
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, old);
    return old;
}

TEST(LevelRun, FirstFinishScoresPaysAndCountsTheLevelThenASecondFinishPaysNothing) {
    Harness h;
    addScenes(h);
    ASSERT_TRUE(h.load("Level 3"));
    h.frames(1, stepDt);
    EXPECT_EQ(text(h, "CoinsText"), "50");
    EXPECT_EQ(text(h, "MultiText"), "1");

    descend(h, 3);
    EXPECT_EQ(text(h, "PointsText"), "3");  // marks at 30, 20, 10 (3 obstacles, start at 30)
    EXPECT_EQ(text(h, "FragmentText"), "2");
    EXPECT_FALSE(h.exists("Fragment1"));
    EXPECT_FALSE(h.exists("Fragment2"));

    fallOnto(h, Floor::White);
    EXPECT_EQ(text(h, "PointsText"), "4");  // the mark at 0, just above the floor
    EXPECT_EQ(h.log().count("Player Coins Level: 50"), 1u);
    for (const auto& line : h.log().lines()) {
        if (line.text == "Player Coins Level: 50") {
            EXPECT_EQ(line.level, engine::Log::Level::Info);
        }
    }
    EXPECT_FALSE(fileExists<SavePoints>(h));
    EXPECT_FALSE(fileExists<SaveCoins>(h));
    EXPECT_FALSE(fileExists<SaveLevels>(h));

    showPanel(h);
    h.frames(1, stepDt);
    // The first summary frame shows the best as it was; the inactive third fragment is not counted.
    expectPointsLines(h, {"Total Points:  0", "Fragments Points:  2 3X", "Level Points:  4",
                          "Floor (White) Points:  15", "2 / 2"});
    expectCoinsLines(h, {"Total Coins:  36", "Fragments Coins:  2 3X", "Level Coins:  15",
                         "Floor White Coins:  15"});
    EXPECT_EQ(text(h, "CoinsText"), "50");  // the wallet text is set on start only

    const auto points = saved<SavePoints>(h);
    EXPECT_EQ(points.playerTotalPoints[levelIndex], 25);  // 4 + 15 + 3 x 2
    EXPECT_EQ(points.multiplicatePoints, 1);
    const auto coins = saved<SaveCoins>(h);
    EXPECT_EQ(coins.playerCoins, 86);  // 50 + 15 + 15 + 3 x 2
    EXPECT_EQ(coins.multiplicate, 1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(coins.alreadyPlayed[i], i == levelIndex) << i;
    const auto levels = saved<SaveLevels>(h);
    EXPECT_EQ(levels.playerLevelNow, 2);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(levels.levelCompleted[i], i == levelIndex) << i;

    h.frames(1, stepDt);
    EXPECT_EQ(text(h, "PointsLine0"), "Total Points:  25");  // the new best, from the second frame
    h.frames(50, stepDt);
    EXPECT_EQ(saved<SaveCoins>(h).playerCoins, 86);  // paid once

    // A second finish of the same level, after a relaunch, on Black: below the best, and paid already.
    Harness again(h.dataDir(), h.configDir());
    addScenes(again);
    ASSERT_TRUE(again.load("Level 3"));
    again.frames(1, stepDt);
    EXPECT_EQ(text(again, "CoinsText"), "86");
    fallOnto(again, Floor::Black);
    const std::string coinsFile = SaveCoins::path(again.runtime());
    const std::string levelsFile = SaveLevels::path(again.runtime());
    const auto coinsTime = backdate(coinsFile);
    const auto levelsTime = backdate(levelsFile);
    showPanel(again);
    again.frames(2, stepDt);
    EXPECT_EQ(text(again, "PointsLine0"), "Total Points:  25");
    EXPECT_EQ(text(again, "PointsLine3"), "Floor (Black) Points:  5");
    expectCoinsLines(again, {"-", "-", "-", "-"});
    EXPECT_EQ(std::filesystem::last_write_time(coinsFile), coinsTime);  // nothing paid, nothing saved
    EXPECT_EQ(saved<SaveCoins>(again).playerCoins, 86);
    EXPECT_EQ(saved<SavePoints>(again).playerTotalPoints[levelIndex], 25);
    // The level counts once, yet its file is written again.
    EXPECT_GT(std::filesystem::last_write_time(levelsFile), levelsTime);
    EXPECT_EQ(saved<SaveLevels>(again).playerLevelNow, 2);
}

// Damaged save files: each component warns once and plays the level whole from its scene
// values, so the marks, the counters and the summary are those of a first run.
TEST(LevelRun, DamagedSaveFilesLeaveAWholeRunOnTheSceneValues) {
    Harness h;
    for (const std::string& file : {SavePoints::path(h.runtime()), SaveCoins::path(h.runtime()), SaveLevels::path(h.runtime())})
        std::ofstream(file, std::ios::binary) << "not a save stream";
    addScenes(h);
    ASSERT_TRUE(h.load("Level 3"));
    descend(h, 3);
    EXPECT_EQ(text(h, "PointsText"), "3");
    EXPECT_EQ(text(h, "FragmentText"), "2");
    fallOnto(h, Floor::White);
    showPanel(h);
    h.frames(2, stepDt);
    expectPointsLines(h, {"Total Points:  25", "Fragments Points:  2 3X", "Level Points:  4",
                          "Floor (White) Points:  15", "2 / 2"});
    expectCoinsLines(h, {"Total Coins:  36", "Fragments Coins:  2 3X", "Level Coins:  15",
                         "Floor White Coins:  15"});
    // One line for each instance that woke (each names its object).
    auto woken = [&]<class C>(const C*) {
        std::size_t n = 0;
        for (const auto& o : h.runtime().objects())
            if (const C* c = o->find<C>(); c && c->hasWoken()) ++n;
        return n;
    };
    const std::pair<std::string, std::size_t> expected[] = {
        {"points.onWake: ", woken(static_cast<const game::points*>(nullptr))},
        {"gameCoins.onWake: ", woken(static_cast<const game::gameCoins*>(nullptr))},
        {"levels.onWake: ", woken(static_cast<const game::levels*>(nullptr))}};
    for (const auto& [prefix, instances] : expected) {
        std::size_t warned = 0;
        for (const auto& line : h.log().lines())
            warned += line.level == engine::Log::Level::Warning && line.text.starts_with(prefix);
        EXPECT_GE(instances, 1u) << prefix;
        EXPECT_EQ(warned, instances) << prefix;
    }
    EXPECT_EQ(saved<SavePoints>(h).playerTotalPoints[levelIndex], 25);
    EXPECT_EQ(saved<SaveCoins>(h).playerCoins, 86);
    EXPECT_EQ(saved<SaveLevels>(h).playerLevelNow, 2);
}

// Crafted saves at the 32-bit limit: the payout and the level count stop there.
TEST(LevelRun, AWalletAndALevelReachedAtTheLimitStayThere) {
    constexpr int intMax = std::numeric_limits<int>::max();
    Harness h;
    seed<SaveCoins, game::gameCoins>(h, [](game::gameCoins& c) { c.playerCoins = intMax - 10; });
    seed<SaveLevels, game::levels>(h, [](game::levels& l) { l.playerLevelNow = intMax; });
    addScenes(h);
    ASSERT_TRUE(h.load("Level 3"));
    fallOnto(h, Floor::White);
    showPanel(h);
    h.frames(2, stepDt);
    EXPECT_EQ(text(h, "CoinsLine0"), "Total Coins:  36");
    EXPECT_EQ(saved<SaveCoins>(h).playerCoins, intMax);
    EXPECT_EQ(saved<SaveLevels>(h).playerLevelNow, intMax);
}

struct FloorCase {
    Floor floor;
    std::string pointsLine;
    std::string coinsLine;
    std::string pointsTotal;
    std::string coinsTotal;
    std::size_t coinLogLines;
};

TEST(LevelRun, EachFloorColourPaysItsPointsAndCoins) {
    const std::vector<FloorCase> cases = {
        {Floor::White, "Floor (White) Points:  15", "Floor White Coins:  15", "Total Points:  25", "Total Coins:  36", 1},
        {Floor::Grey, "Floor (Grey) Points:  10", "Floor Grey Coins:  11", "Total Points:  20", "Total Coins:  32", 0},
        {Floor::Black, "Floor (Black) Points:  5", "Floor Black Coins:  7", "Total Points:  15", "Total Coins:  28", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointsLine);
        Harness h;
        addScenes(h);
        ASSERT_TRUE(h.load("Level 3"));
        fallOnto(h, c.floor);
        showPanel(h);
        h.frames(2, stepDt);
        EXPECT_EQ(text(h, "PointsLine0"), c.pointsTotal);
        EXPECT_EQ(text(h, "PointsLine3"), c.pointsLine);
        EXPECT_EQ(text(h, "CoinsLine0"), c.coinsTotal);
        EXPECT_EQ(text(h, "CoinsLine3"), c.coinsLine);
        EXPECT_EQ(h.log().count("Player Coins Level: 50"), c.coinLogLines);
    }
}

TEST(LevelRun, OnlyTheFirstLandingIsPaid) {
    Harness h;
    addScenes(h);
    ASSERT_TRUE(h.load("Level 3"));
    fallOnto(h, Floor::White);
    moveBall(h, {0, 1, 0});  // off the floor, then down onto the grey one
    fallOnto(h, Floor::Grey);
    showPanel(h);
    h.frames(2, stepDt);
    EXPECT_EQ(text(h, "PointsLine0"), "Total Points:  25");  // 4 + 15 + 3 x 2
    EXPECT_EQ(text(h, "PointsLine3"), "Floor (White) Points:  15");
    EXPECT_EQ(text(h, "CoinsLine0"), "Total Coins:  36");  // 15 + 15 + 3 x 2
    EXPECT_EQ(text(h, "CoinsLine3"), "Floor White Coins:  15");
}

TEST(LevelRun, TwoXDoublesBothTotalsAndIsSpentFromBothFiles) {
    Harness h;
    addScenes(h);
    ASSERT_TRUE(h.load("Level 3"));
    h.frames(1, stepDt);
    h.press("DoubleButton");
    h.frames(1, stepDt);
    EXPECT_EQ(text(h, "MultiText"), "0");
    EXPECT_FALSE(h.object("DoubleButton").activeSelf());

    fallOnto(h, Floor::White);
    showPanel(h);
    h.frames(1, stepDt);
    expectPointsLines(h, {"Total Points(2X):  0", "Fragments Points(2X):  2 3X", "Level Points(2X):  4",
                          "Floor (White) Points(2X):  15", "2 /  2"});
    expectCoinsLines(h, {"Total Coins(2X):  72", "Fragments Coins(2X):  2 3X", "Level Coins(2X):  15",
                         "Floor White Coins(2X):  15"});
    h.frames(1, stepDt);
    EXPECT_EQ(text(h, "PointsLine0"), "Total Points(2X):  50");
    const auto points = saved<SavePoints>(h);
    EXPECT_EQ(points.playerTotalPoints[levelIndex], 50);
    EXPECT_EQ(points.multiplicatePoints, 0);
    const auto coins = saved<SaveCoins>(h);
    EXPECT_EQ(coins.playerCoins, 122);
    EXPECT_EQ(coins.multiplicate, 0);

    // With no use left the button is hidden on wake and the actions change nothing.
    Harness again(h.dataDir(), h.configDir());
    addScenes(again);
    ASSERT_TRUE(again.load("Level 3"));
    EXPECT_FALSE(again.object("DoubleButton").activeSelf());
    auto& ball = again.object("Player");
    EXPECT_TRUE(again.runtime().callAction(*ball.find<game::points>(), "Multiplicate"));
    EXPECT_TRUE(again.runtime().callAction(*ball.find<game::gameCoins>(), "Multiplicating"));
    again.frames(1, stepDt);
    EXPECT_EQ(text(again, "MultiText"), "0");
    fallOnto(again, Floor::Grey);
    showPanel(again);
    again.frames(2, stepDt);
    EXPECT_EQ(text(again, "PointsLine0"), "Total Points:  50");
    EXPECT_EQ(text(again, "FragmentsLine"), "2 / 2");
}

// The coin side on a level not paid yet: with no use left the 2X action only hides the button.
TEST(LevelRun, WithNoCoinSideUseLeftThePayoutIsNotDoubled) {
    Harness h;
    seed<SaveCoins, game::gameCoins>(h, [](game::gameCoins& c) { c.multiplicate = 0; });
    addScenes(h);
    ASSERT_TRUE(h.load("Level 3"));
    EXPECT_FALSE(h.object("DoubleButton").activeSelf());  // hidden on wake
    EXPECT_TRUE(h.runtime().callAction(h.component<game::gameCoins>("Player"), "Multiplicating"));
    h.frames(1, stepDt);
    EXPECT_EQ(text(h, "MultiText"), "0");
    fallOnto(h, Floor::White);
    showPanel(h);
    h.frames(1, stepDt);
    expectCoinsLines(h, {"Total Coins:  36", "Fragments Coins:  2 3X", "Level Coins:  15",
                         "Floor White Coins:  15"});
    const auto coins = saved<SaveCoins>(h);
    EXPECT_EQ(coins.playerCoins, 86);
    EXPECT_EQ(coins.multiplicate, 0);
}

TEST(LevelRun, ChangesAfterTheFirstSummaryFrameStayOutOfTheFile) {
    Harness h;
    addScenes(h);
    ASSERT_TRUE(h.load("Level 3"));
    fallOnto(h, Floor::White);
    showPanel(h);
    h.frames(1, stepDt);
    h.press("DoubleButton");  // a late 2X: the panel doubles, the file keeps the first total
    h.frames(2, stepDt);
    EXPECT_EQ(text(h, "PointsLine0"), "Total Points(2X):  50");
    const auto points = saved<SavePoints>(h);
    EXPECT_EQ(points.playerTotalPoints[levelIndex], 25);
    EXPECT_EQ(points.multiplicatePoints, 1);
    EXPECT_EQ(saved<SaveCoins>(h).playerCoins, 86);  // paid before the 2X

    // The coin-side use reaches the file only by the save on quit.
    h.quit();
    const auto coins = saved<SaveCoins>(h);
    EXPECT_EQ(coins.multiplicate, 0);
    EXPECT_EQ(coins.playerCoins, 86);
}

TEST(LevelRun, ABallThatDropsPastSeveralMarksCatchesUpOneAFrame) {
    Harness h;
    addScenes(h);
    ASSERT_TRUE(h.load("Level 3"));
    h.frames(1, stepDt);
    std::vector<std::string> shown;
    moveBall(h, {0, 1, 0});  // past the marks at 30, 20 and 10 in one move
    for (int i = 0; i < 4; ++i) {
        shown.push_back(text(h, "PointsText"));
        h.frames(1, stepDt);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "3"}));
}

TEST(LevelRun, ALevelWithoutObstaclesGivesOneDistancePoint) {
    Harness h;
    h.addSceneText("Level 9", R"({ "format": 1, "objects": [
        { "id": 1, "name": "Player", "tag": "Player", "transform": { "position": [0, 30, 0] },
          "components": [ { "class": "points", "fields": { "final_level": { "object": 3 } } } ] },
        { "id": 2, "name": "PointsText", "text": { "text": "0" } },
        { "id": 3, "name": "FinalPanel", "active": false } ] })");
    ASSERT_TRUE(h.load("Level 9"));
    for (float y : {29.0f, 10.0f, 0.0f, -20.0f}) moveBall(h, {0, y, 0});
    EXPECT_EQ(text(h, "PointsText"), "1");
}

TEST(LevelRun, TheFragmentSoundPlaysOnlyWithSoundEffectsOn) {
    for (const int sounds : {0, 1, 2}) {
        Harness h;
        addScenes(h);
        h.settings().setInt("sounds", sounds);
        ASSERT_TRUE(h.load("Level 3"));
        descend(h, 3);
        EXPECT_EQ(text(h, "FragmentText"), "2");
        EXPECT_EQ(h.component<engine::AudioSource>("Player").playCount(), sounds == 1 ? 2 : 0) << sounds;
    }
}

}  // namespace
