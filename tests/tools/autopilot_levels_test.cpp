// Every level of the catalog can be finished, and the route the autopilot finds earns the
// maximum that the menu's label prints for it: a level that cannot be finished, or whose
// printed maximum cannot be reached, is a broken product.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "autopilot/Autopilot.h"
#include "autopilot/Batch.h"

namespace {

TEST(AutopilotLevels, EveryLevelIsFinishableAtItsPrintedMaximum) {
    const std::string catalogPath = std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/catalog.json";
    if (!std::filesystem::exists(catalogPath)) GTEST_SKIP() << "no catalog of levels";
    engine::SceneCatalog catalog;
    ASSERT_EQ(catalog.readCatalog(catalogPath), "");
    const std::vector<std::string> levels = autopilot::levelScenes(catalog);
    ASSERT_FALSE(levels.empty());
    std::string error;
    const auto maxima = autopilot::labelMaxima(catalog, &error);
    ASSERT_EQ(error, "");

    // The levels are shared out among worker processes: the sanitised build is slow.
    const int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
    const auto reports = autopilot::proveAll(catalog, levels, maxima, {}, jobs);
    ASSERT_EQ(reports.size(), levels.size());
    for (const autopilot::LevelReport& r : reports) {
        SCOPED_TRACE(r.scene);
        EXPECT_TRUE(r.labelled) << "the menu has no label with this level's maximum";
        EXPECT_EQ(r.maximum, r.computedMaximum) << "the label's maximum is not the level's best total";
        ASSERT_TRUE(r.finishable) << r.problem;
        EXPECT_TRUE(r.atMaximum()) << r.points() << " of " << r.maximum << ": " << r.problem;
        EXPECT_EQ(r.outcome.floor, "(White)");
    }
}

}  // namespace
