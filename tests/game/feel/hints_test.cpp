// The first level's hints and the obstacle hints, on the generated scenes; the fragments'
// glow. The plays are counted under a settings key of the feedback's own.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Runtime.h"
#include "game/feel/fragmentGlow.h"
#include "game/feel/levelHints.h"
#include "support/Harness.h"

namespace {

constexpr float dt = 1.0f / 60;
constexpr int countdownFrames = 180;

bool shown(support::Harness& h, const std::string& name) { return h.object(name).activeInHierarchy(); }

std::set<std::string> storedKeys(support::Harness& h) {
    std::ifstream in(h.configDir() + "/settings.json");
    std::set<std::string> keys;
    if (!in) return keys;
    const nlohmann::json stored = nlohmann::json::parse(in);
    for (const auto& [key, value] : stored.items()) keys.insert(key);
    return keys;
}

TEST(Hints, TheControlsShowDuringTheFirstLevelsCountdownOnTheFirstThreePlaysOnly) {
    support::Harness h;
    for (int play = 1; play <= 4; ++play) {
        SCOPED_TRACE("play " + std::to_string(play));
        ASSERT_TRUE(h.load("Level 1"));
        h.frames(1, dt);
        EXPECT_EQ(shown(h, "HintTouch"), play <= 3);
        EXPECT_EQ(shown(h, "HintKeys"), play <= 3);
        EXPECT_TRUE(shown(h, "HintSound")) << "sound effects are off on a first launch";
        h.frames(countdownFrames, dt);
        for (const char* hint : {"HintTouch", "HintKeys", "HintSound"}) EXPECT_FALSE(shown(h, hint)) << hint;
    }
    EXPECT_EQ(h.settings().getInt(game::levelHints::playsKey), 3);
    EXPECT_EQ(storedKeys(h), std::set<std::string>{"hintplays"}) << "the game's own keys stay unwritten";
}

TEST(Hints, TheSoundLineGoesOnceSoundEffectsAreOnAndOtherLevelsHaveNoControlHints) {
    support::Harness h;
    h.settings().setInt("sounds", 1);
    ASSERT_TRUE(h.load("Level 1"));
    h.frames(1, dt);
    EXPECT_TRUE(shown(h, "HintTouch"));
    EXPECT_FALSE(shown(h, "HintSound"));
    ASSERT_TRUE(h.load("Level 2"));
    h.frames(1, dt);
    EXPECT_FALSE(h.exists("HintTouch"));
}

// Level 1 brings the spinning and the growing obstacles: each hint waits for the end of
// the countdown and for the ball to near the first of its kind, and shows for a while.
TEST(Hints, AKindsHintShowsOnceAfterTheCountdownNearItsFirstObstacle) {
    support::Harness h;
    ASSERT_TRUE(h.load("Level 1"));
    h.frames(countdownFrames - 5, dt);
    EXPECT_FALSE(shown(h, "Hint Spin"));
    EXPECT_FALSE(shown(h, "Hint Grow"));
    ASSERT_TRUE(h.framesUntil([&] { return shown(h, "Hint Spin"); }, 300, dt));
    h.frames(static_cast<int>(3.1f / dt), dt);
    EXPECT_FALSE(shown(h, "Hint Spin"));

    ASSERT_TRUE(h.load("Level 3"));
    for (const char* kind : {"Hint Spin", "Hint Grow", "Hint Slide"}) EXPECT_FALSE(h.exists(kind)) << kind;
}

TEST(Glow, TheFragmentsBreatheSlowlyBetweenTheirDimAndFullShade) {
    game::fragmentGlow glow;
    struct Case {
        float period, time, share;
    };
    const Case cases[] = {{1.2f, 0, 1}, {1.2f, 0.6f, 0.6f}, {1.2f, 1.2f, 1}, {1.2f, 0.3f, 0.8f},
                          {0.1f, 1.0f / 6, 0.6f}};  // a period under a third of a second is slowed to it
    for (const Case& c : cases) {
        glow.period = c.period;
        EXPECT_NEAR(glow.shareAt(c.time), c.share, 1e-4) << c.period << " s at " << c.time;
    }

    support::Harness h;
    ASSERT_TRUE(h.load("Level 1"));
    h.frames(1, dt);
    const engine::Color full = h.runtime().assets().material("fragment")->color();
    h.frames(36, dt);
    const engine::Color dim = h.runtime().assets().material("fragment")->color();
    EXPECT_LT(dim.g, full.g);
    EXPECT_GT(full.g, full.r) << "the fragments are green, a colour no obstacle has";
}

}  // namespace
