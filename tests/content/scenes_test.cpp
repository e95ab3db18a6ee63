// Every scene of the catalog loads and runs its first frames without a single warning:
// the loader refuses unknown keys, classes, fields and actions, so loading is also the
// check that every binding names an existing action on an existing component.
#include <gtest/gtest.h>

#include "Content.h"

namespace {

TEST(Scenes, TheCatalogListsTheMenuAndFiftyLevels) {
    const auto names = content::catalogScenes();
    ASSERT_EQ(names.size(), 51u);
    EXPECT_EQ(names.front(), "Menu");
    for (int n = 1; n <= 50; ++n) EXPECT_EQ(names[static_cast<std::size_t>(n)], "Level " + std::to_string(n));
}

TEST(Scenes, EverySceneLoadsAndRunsWithoutWarnings) {
    for (const auto& name : content::catalogScenes()) {
        support::Harness h;
        ASSERT_TRUE(h.load(name)) << name << ": " << (h.log().lines().empty() ? "" : h.log().lines().back().text);
        h.frames(30);
        EXPECT_EQ(h.runtime().activeSceneName(), name);
        EXPECT_EQ(content::warnings(h.log()), std::vector<std::string>{}) << name;
    }
}

}  // namespace
