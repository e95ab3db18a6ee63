// The menu's points labels and the points-based tier blocks, read from the points save file.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>

#include "game/scoring/points.h"
#include "game/scoring/ScoringScenes.h"

namespace {

using namespace scoringtest;
using game::points;
using game::SavePoints;
using support::Harness;

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

// Keys are zero-based level indices, so {2, 25} gives level 3 a best of 25, and at() throws on an
// index outside the array. Entries not listed keep the component's creation values. Call it before
// openMenu, because the points are read from the file when the menu wakes.
void seedBest(Harness& h, const std::map<int, int>& best) {
    seed<SavePoints, points>(h, [&](points& p) {
        for (const auto& [index, value] : best) p.playerTotalPoints.at(index) = value;
    });
}

// A failed ASSERT here leaves only this helper, so the calling test carries on with its own
// checks.
void openMenu(Harness& h) {
    addScenes(h);
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1, stepDt);
}

TEST(MenuPoints, ALevelLabelShowsItsBestOrADash) {
    Harness first;
    openMenu(first);
    EXPECT_EQ(text(first, "Level1Label"), "Points:   -");
    EXPECT_EQ(text(first, "Level3Label"), "Points:   -");

    Harness h;
    seedBest(h, {{2, 25}});
    openMenu(h);
    EXPECT_EQ(text(h, "Level1Label"), "Points:   -");
    EXPECT_EQ(text(h, "Level3Label"), "Points:  25 / 26");
}

struct TierCase {
    std::map<int, int> best;  // entry (level - 1) -> best points
    int beginner, intermediary, advanced;
    bool intermediaryBlocked, advancedBlocked;
};

// The sums cover indices 0 to 20, 20 to 40 and 40 to 49. The first two each open the next tier:
// 749 beginner points keep the intermediary block and 750 remove it, while 871 intermediary points
// keep the advanced block and 872 remove it. These gates sit below the label totals of 800 and
// 912. Each looks at its own sum alone, so 872 intermediary points open advanced even with a
// beginner sum of 0.
TEST(MenuPoints, TierSumsOverlapAtLevels21And41AndOpenTheirGates) {
    const std::vector<TierCase> cases = {
        {{}, 0, 0, 0, true, true},
        {{{0, 749}}, 749, 0, 0, true, true},
        {{{0, 700}, {20, 50}}, 750, 50, 0, false, true},   // level 21 in both sums
        {{{20, 871}}, 871, 871, 0, false, true},
        {{{21, 800}, {40, 72}}, 0, 872, 72, true, false},  // level 41 in both sums
        {{{19, 1}, {41, 900}, {49, 5}}, 1, 0, 905, true, true},
        // Crafted saves: the sums stop at the 32-bit limits.
        {{{0, intMax}, {1, intMax}, {20, intMax}}, intMax, intMax, 0, false, false},
        {{{40, intMin}, {41, intMin}}, 0, intMin, intMin, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.beginner << "/" << c.intermediary << "/" << c.advanced);
        Harness h;
        seedBest(h, c.best);
        openMenu(h);
        EXPECT_EQ(text(h, "BeginnerLabel"), "Beginner All Points: " + std::to_string(c.beginner) + " / 800");
        EXPECT_EQ(text(h, "IntermediaryLabel"),
                  "Intermediary All Points: " + std::to_string(c.intermediary) + " / 912");
        EXPECT_EQ(text(h, "AdvancedLabel"), "Advanced All Points: " + std::to_string(c.advanced) + " / 540");
        EXPECT_EQ(h.exists("BlockIntermediary"), c.intermediaryBlocked);
        EXPECT_EQ(h.exists("BlockAdvanced"), c.advancedBlocked);
        // The level-based blocks wait for the levels file, which no case has.
        EXPECT_TRUE(h.exists("BlockIntermediary2"));
        EXPECT_TRUE(h.exists("BlockAdvanced2"));
    }
}

TEST(MenuPoints, UnreadableSaveFilesLeaveTheCreationValuesWithOneWarningEach) {
    Harness h;
    // Both files must be damaged before the menu loads, since its components read them on wake.
    for (const std::string& file : {SavePoints::path(h.runtime()), game::SaveCoins::path(h.runtime())})
        std::ofstream(file, std::ios::binary) << "not a save stream";
    openMenu(h);
    EXPECT_EQ(text(h, "Level3Label"), "Points:   -");
    EXPECT_EQ(text(h, "WalletText"), "50");
    // These counters hide the type name points for the rest of the test.
    std::size_t points = 0, coins = 0;
    for (const auto& line : h.log().lines()) {
        // rfind with position 0 matches only at the start of the line, and the bool result adds 0
        // or 1.
        points += line.text.rfind("points.onWake: ", 0) == 0;
        coins += line.text.rfind("gameCoins.onWake: ", 0) == 0;
    }
    EXPECT_EQ(points, 7u);  // seven instances fail alike: one line each, naming its object
    EXPECT_EQ(coins, 1u);
}

}  // namespace
