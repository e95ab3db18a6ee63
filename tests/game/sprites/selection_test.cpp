// Choosing a sprite: the saved choice, the lock, the VIP flags and the colour pulse on the
// ball of a level and on the menu's VIP previews.
#include <gtest/gtest.h>

#include <vector>

#include "game/progress/SaveCoins.h"
#include "game/progress/SaveSprite.h"
#include "game/scoring/gameCoins.h"
#include "game/sprites/playerSprite.h"
#include "support/Harness.h"

namespace {

using game::playerSprite;

constexpr float oneStepDt = 0.06f;  // above the 0.05 s step: one pulse step per frame
constexpr float tolerance = 1e-4f;
constexpr engine::Color launchGrey{0.5f, 0.5f, 0.5f, 1};

// The ball material's look at launch, before the menu loads.
void dressBallAtLaunch(support::Harness& h) {
    auto ball = h.runtime().assets().material("ball");
    ball->setColor(launchGrey);
    ball->setTexture(engine::Material::mainTexture, h.runtime().assets().texture("balls/00"));
}

class SpriteSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // The VIP flags are class-wide: they outlive the harnesses of earlier tests.
        playerSprite::spritevip = false;
        playerSprite::spritevip2 = false;
        h.addSceneFile("Menu", "sprites/menu.json");
        h.addSceneFile("Level", "sprites/level.json");
        dressBallAtLaunch(h);
        ASSERT_TRUE(h.load("Menu"));
        h.frames(1);
    }

    void choose(const std::string& button) {
        h.press(button);
        h.frames(1);
    }

    engine::Material& ball() { return *h.runtime().assets().material("ball"); }
    std::string ballTexture() { return ball().texture(engine::Material::mainTexture)->name(); }

    std::vector<bool> savedChoice() {
        const auto record = game::SaveSprite::LoadPlayer(h.runtime());
        if (!record) return {};
        return std::vector<bool>(record->selectedSprite.begin(), record->selectedSprite.end());
    }

    static std::vector<bool> only(int index) {
        std::vector<bool> v(26, false);
        v.at(index) = true;
        return v;
    }

    support::Harness h;
};

TEST_F(SpriteSelection, ChoosingASpriteSavesItAsTheOnlyChoiceAndDressesTheBall) {
    choose("Sprite7Button");
    EXPECT_EQ(savedChoice(), only(7));
    EXPECT_EQ(ballTexture(), "balls/07");
    EXPECT_EQ(ball().color(), (engine::Color{1, 1, 1, 1}));

    // The next launch reads the choice into the shop object and dresses the ball with it.
    support::Harness relaunch(h.dataDir(), h.configDir());
    relaunch.addSceneFile("Menu", "sprites/menu.json");
    dressBallAtLaunch(relaunch);
    ASSERT_TRUE(relaunch.load("Menu"));
    EXPECT_EQ(relaunch.component<playerSprite>("ShopObject").selectedSprite, only(7));
    relaunch.frames(1);
    EXPECT_EQ(relaunch.runtime().assets().material("ball")->texture(engine::Material::mainTexture)->name(),
              "balls/07");
}

// The saved choice comes back on the ball at launch only while its sprite is unlocked, and a
// VIP sprite in use keeps its texture when the menu opens again.
TEST_F(SpriteSelection, TheSavedChoiceDressesTheBallWhenItsSpriteIsUnlocked) {
    choose("Sprite25Button");  // locked: the choice is saved, the texture stays
    support::Harness relaunch(h.dataDir(), h.configDir());
    relaunch.addSceneFile("Menu", "sprites/menu.json");
    dressBallAtLaunch(relaunch);
    ASSERT_TRUE(relaunch.load("Menu"));
    relaunch.frames(1);
    EXPECT_EQ(relaunch.runtime().assets().material("ball")->texture(engine::Material::mainTexture)->name(),
              "balls/00");

    choose("Sprite7Button");
    choose("FireButton");
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    EXPECT_EQ(ballTexture(), "balls/fire");
}

// The real menu: the sprite buttons sit in a closed panel and the wallet takes the locks
// off the bought sprites on start. Sprite 7 is shop sprite 1.
TEST(SpriteAtLaunch, TheRealMenuDressesTheBallWithASavedSpriteOnceItIsBought) {
    playerSprite::spritevip = false;
    playerSprite::spritevip2 = false;
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "bought" : "not bought");
        support::Harness h;
        h.addSceneText("Seed", R"({ "format": 1, "objects": [ { "id": 1, "name": "Seed",
            "components": [ { "class": "playerSprite", "fields": { "saveThisSprite": 7 } }, { "class": "gameCoins" } ] } ] })");
        ASSERT_TRUE(h.load("Seed"));
        auto& seed = h.object("Seed");
        seed.find<playerSprite>()->SelectedSprite();
        auto& coins = *seed.find<game::gameCoins>();
        coins.buysprite.at(1) = bought;
        game::SaveCoins::SavePlayer(coins);
        ASSERT_TRUE(h.load("Menu"));
        h.frames(1);
        const auto ball = h.runtime().assets().material("ball");
        EXPECT_EQ(ball->texture(engine::Material::mainTexture)->name(), bought ? "balls/07" : "balls/00");
    }
}

TEST_F(SpriteSelection, ALockedSpriteIsSavedAndEndsTheVipPulseButKeepsTheTexture) {
    choose("FireButton");
    ASSERT_TRUE(playerSprite::spritevip);
    choose("Sprite25Button");
    EXPECT_EQ(savedChoice(), only(25));
    EXPECT_FALSE(playerSprite::spritevip);
    EXPECT_FALSE(playerSprite::spritevip2);
    EXPECT_EQ(ball().color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(ballTexture(), "balls/fire");

    h.object("Lock25").setActive(false);  // bought: the lock goes
    choose("Sprite25Button");
    EXPECT_EQ(ballTexture(), "balls/25");
}

// A button with no lock object and an index beyond 25: nothing locks its texture, and the
// saved choice has no entry set.
TEST_F(SpriteSelection, WithoutALockTheTextureAppliesAndAnIndexBeyondTheTableMarksNoEntry) {
    choose("Sprite7Button");
    choose("UnlistedButton");
    EXPECT_EQ(savedChoice(), std::vector<bool>(26, false));
    EXPECT_EQ(ballTexture(), "balls/unlisted");
    EXPECT_EQ(ball().color(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(SpriteSelection, TheVipChoicesSetOneFlagEachAndSaveNothing) {
    choose("CrackedButton");
    EXPECT_TRUE(playerSprite::spritevip2);
    EXPECT_FALSE(playerSprite::spritevip);
    EXPECT_EQ(ballTexture(), "balls/cracked");
    EXPECT_EQ(ball().color(), launchGrey);
    choose("FireButton");
    EXPECT_TRUE(playerSprite::spritevip);
    EXPECT_FALSE(playerSprite::spritevip2);
    EXPECT_FALSE(h.runtime().dataFolder().exists(game::SaveSprite::path(h.runtime())));
}

TEST_F(SpriteSelection, VipPulseInALevelStopsWhenANormalSpriteIsChosen) {
    choose("FireButton");
    ASSERT_TRUE(h.load("Level"));
    h.frames(5, oneStepDt);
    EXPECT_NEAR(ball().color().r, 1.2f, tolerance);

    ASSERT_TRUE(h.load("Menu"));
    choose("Sprite7Button");
    EXPECT_EQ(ball().color(), (engine::Color{1, 1, 1, 1}));

    ball().setColor({0.3f, 0.3f, 0.3f, 1});
    ASSERT_TRUE(h.load("Level"));
    h.frames(30, oneStepDt);
    EXPECT_EQ(ball().color(), (engine::Color{0.3f, 0.3f, 0.3f, 1})) << "no VIP choice: the colour is left alone";
}

// ---- The pulse figures.

struct Shown {
    int step;
    float grey;
};

// The grey level shown at each of `steps` frames of one pulse step each.
std::vector<float> shownLevels(support::Harness& h, engine::Material& material, int steps) {
    std::vector<float> shown;
    for (int i = 0; i < steps; ++i) {
        h.frames(1, oneStepDt);
        const engine::Color c = material.color();
        EXPECT_EQ(c.r, c.g);
        EXPECT_EQ(c.r, c.b);
        EXPECT_EQ(c.a, 1.0f);
        shown.push_back(c.r);
    }
    return shown;
}

void expectFigures(const std::vector<float>& shown, const std::vector<Shown>& table, int cycleFrom, int cycle,
                   float low, float high) {
    for (const auto& row : table) EXPECT_NEAR(shown.at(row.step), row.grey, tolerance) << "step " << row.step;
    float lowest = shown.at(cycleFrom), highest = shown.at(cycleFrom);
    for (std::size_t i = cycleFrom; i < shown.size(); ++i) {
        lowest = std::min(lowest, shown[i]);
        highest = std::max(highest, shown[i]);
        if (i + cycle < shown.size()) {
            EXPECT_NEAR(shown[i + cycle], shown[i], tolerance) << "step " << i;
        }
    }
    EXPECT_NEAR(lowest, low, tolerance);
    EXPECT_NEAR(highest, high, tolerance);
}

// In single precision the level passes each target by a hair, so the turns come one step
// later than the target values suggest: up to 1.65, down to 0.4.
const std::vector<Shown> fireBallFigures{{0, 1.0f},   {1, 1.05f},  {2, 1.1f},   {12, 1.6f}, {13, 1.65f},
                                         {14, 1.6f},  {25, 1.05f}, {26, 1.0f},  {27, 1.05f}, {39, 1.65f}};
const std::vector<Shown> crackedBallFigures{{0, 1.0f},   {1, 1.05f},  {2, 1.0f},  {3, 0.95f},  {14, 0.4f},
                                            {15, 0.45f}, {25, 0.95f}, {26, 0.9f}, {36, 0.4f},  {47, 0.95f}};

TEST_F(SpriteSelection, FireBallPulseOnTheBallOfALevel) {
    choose("FireButton");
    ASSERT_TRUE(h.load("Level"));
    expectFigures(shownLevels(h, ball(), 80), fireBallFigures, 0, 26, 1.0f, 1.65f);
}

TEST_F(SpriteSelection, CrackedBallPulseOnTheBallOfALevel) {
    choose("CrackedButton");
    ASSERT_TRUE(h.load("Level"));
    const auto shown = shownLevels(h, ball(), 80);
    expectFigures(shown, crackedBallFigures, 3, 22, 0.4f, 0.95f);
}

TEST_F(SpriteSelection, PreviewsPulseByTheirOwnTag) {
    // The menu was loaded and ran one frame in SetUp; reload for a fresh count.
    ASSERT_TRUE(h.load("Menu"));
    auto& fire = *h.runtime().assets().material("fireBall");
    auto& cracked = *h.runtime().assets().material("crackedBall");
    std::vector<float> fireShown, crackedShown;
    for (int i = 0; i < 60; ++i) {
        h.frames(1, oneStepDt);
        fireShown.push_back(fire.color().r);
        crackedShown.push_back(cracked.color().r);
    }
    expectFigures(fireShown, fireBallFigures, 0, 26, 1.0f, 1.65f);
    expectFigures(crackedShown, crackedBallFigures, 3, 22, 0.4f, 0.95f);
    EXPECT_EQ(ball().color(), launchGrey) << "the menu's sprite buttons never pulse";
}

TEST_F(SpriteSelection, APulseStepNeedsMoreThan50MillisecondsAndComesAtMostOncePerFrame) {
    choose("FireButton");
    ASSERT_TRUE(h.load("Level"));
    ball().setColor({0.3f, 0.3f, 0.3f, 1});
    // 0.04 s frames: a step at every second frame, the time beyond 0.05 s dropped.
    const std::vector<float> at40ms{0.3f, 1.0f, 1.0f, 1.05f, 1.05f, 1.1f};
    for (std::size_t i = 0; i < at40ms.size(); ++i) {
        h.frames(1, 0.04f);
        EXPECT_NEAR(ball().color().r, at40ms[i], tolerance) << "frame " << i;
    }
    // Long frames: one step each, never two.
    const std::vector<float> atQuarterSecond{1.15f, 1.2f, 1.25f};
    for (std::size_t i = 0; i < atQuarterSecond.size(); ++i) {
        h.frames(1, 0.25f);
        EXPECT_NEAR(ball().color().r, atQuarterSecond[i], tolerance) << "long frame " << i;
    }
    // Exactly 0.05 s gathered is not more than 0.05 s: the step waits for the next frame.
    h.frames(1, 0.05f);
    EXPECT_NEAR(ball().color().r, 1.25f, tolerance);
    h.frames(1, 0.001f);
    EXPECT_NEAR(ball().color().r, 1.3f, tolerance);
}

}  // namespace
