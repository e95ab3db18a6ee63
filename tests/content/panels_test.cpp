// The menu's panel switches: every `main` instance holds a list long enough for every
// action bound to it, and the panels open and close as a player would go through them.
// In the levels, pause and resume reach every obstacle class and every blinking obstacle.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Content.h"
#include "engine/ui/Button.h"
#include "game/menu/main.h"

namespace {

// The shortest list each action of `main` works with.
const std::map<std::string, std::size_t> listLength = {
    {"Levels_Button", 1}, {"Close", 1},          {"Sprite_Decide", 1}, {"Cancela", 1},
    {"Information_Shop", 1}, {"Sprite_Vip", 1},  {"SettingsOpen", 1},  {"View_Points", 3},
    {"View_Coins", 3},    {"View_SpriteVip_Store", 6}, {"Shop_Button", 8}, {"Shop_Close", 13},
    {"Shop_Free", 7},     {"Sprites", 13},       {"Sprites_Close", 14}, {"LoadSomeLevel", 11},
    {"CloseAllLevels", 18}};

TEST(Panels, EveryListIsLongEnoughForItsActions) {
    support::Harness h;
    ASSERT_TRUE(h.load("Menu"));
    // Gathers the actions that some button really calls, for the comparison with the table at the
    // end.
    std::set<std::string> used;
    for (const auto& object : h.runtime().objects()) {
        const auto* button = object->find<engine::Button>();
        if (!button) continue;
        for (const auto& b : button->onPress) {
            if (b.info->name != "main") continue;
            // An empty target and a target of another class both come out as null here, so the one
            // assertion below covers both.
            auto* target = dynamic_cast<game::main*>(b.target.tryGet());
            ASSERT_NE(target, nullptr);
            // An action that is not in the table makes at() throw and fails the test, so a new
            // action of `main` needs its entry in listLength first.
            const std::size_t needed = listLength.at(b.action);
            // Must stop the test when the list is short, because the loop below indexes it without
            // a check.
            ASSERT_GE(target->objeto.size(), needed) << object->name() << " -> " << b.action;
            // Only the positions the action needs must be filled; a longer list may have empty
            // ones after them.
            for (std::size_t i = 0; i < needed; ++i)
                EXPECT_TRUE(target->objeto[i].tryGet()) << object->name() << " -> " << b.action << " position " << i;
            used.insert(b.action);
        }
    }
    // Every name in used has passed listLength.at, so equal sizes mean equal sets.
    EXPECT_EQ(used.size(), listLength.size()) << "every panel action has a button";
}

// Takes the parents into account: a button that is active itself but sits in a closed panel is not
// shown.
bool shown(support::Harness& h, const char* name) { return h.object(name).activeInHierarchy(); }

// Refuses to press what the player could not see, so each call also checks that the step before it
// opened the right panel. The assertion leaves only this helper: the press is skipped, and the
// calling test carries on with its next step.
void press(support::Harness& h, const char* name) {
    ASSERT_TRUE(shown(h, name)) << name << " is not on screen";
    h.press(name);
    h.frames(2);
}

TEST(Panels, APlayerCanGoThroughEveryPanelAndBack) {
    support::Harness h;
    // Set before the load so that the first-run picker stays away; the picker test below leaves it
    // unset.
    h.settings().setInt("firstsprite", 1);
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    press(h, "LevelsButton");
    press(h, "TierButtonBeginner");
    EXPECT_TRUE(shown(h, "Level 21"));
    EXPECT_FALSE(shown(h, "TierSelector"));
    press(h, "BackBeginner");
    press(h, "PointsHelpButton");
    EXPECT_TRUE(shown(h, "PointsHelp"));
    // The same button opens and closes the help, and the close button of the levels panel must be
    // on screen after it.
    press(h, "PointsHelpButton");
    press(h, "LevelsCloseButton");
    EXPECT_FALSE(shown(h, "LevelsPanel"));

    press(h, "ShopButton");
    EXPECT_FALSE(shown(h, "PlayButton"));
    press(h, "GroupButton3");
    EXPECT_EQ(h.object("PriceText").find<engine::UIText>()->text(), "300");
    press(h, "BuyButton");
    press(h, "YesButton");  // 50 coins: not enough
    EXPECT_TRUE(shown(h, "MoreCoins"));
    EXPECT_FALSE(shown(h, "Decide"));
    press(h, "ShopVipButton");
    EXPECT_TRUE(shown(h, "ShopVipView"));
    press(h, "ShopVipButton");
    press(h, "CoinsHelpButton");
    EXPECT_FALSE(shown(h, "ShopContent"));
    press(h, "CoinsHelpButton");
    press(h, "ShopInfoButton");
    press(h, "ShopInfoClose");
    press(h, "MyBallsButton");
    EXPECT_TRUE(shown(h, "SpriteGrid"));
    // The grid was opened from inside the shop, yet closing it leads to the main menu and leaves
    // the shop closed too.
    press(h, "SpritesCloseButton");
    EXPECT_TRUE(shown(h, "PlayButton"));
    EXPECT_FALSE(shown(h, "ShopPanel"));

    press(h, "SpritesButton");
    press(h, "Sprite 03");
    press(h, "VipInfoButton");
    press(h, "VipInfoClose");
    press(h, "FireButton");
    press(h, "SpritesCloseButton");
    press(h, "SettingsButton");
    press(h, "SoundButton");
    EXPECT_TRUE(shown(h, "SoundCheck"));
    press(h, "SettingsCloseButton");
    EXPECT_FALSE(shown(h, "SettingsPanel"));
    EXPECT_TRUE(shown(h, "PlayButton"));
    EXPECT_EQ(content::warnings(h.log()), std::vector<std::string>{});
}

TEST(Panels, TheFirstRunPickerShowsOnceAndGoesAfterAPick) {
    // Both harnesses get the same two folders, which is how the pick made in the first run reaches
    // the second. The first harness lives in its own block, so it is gone before the relaunch
    // begins.
    const std::string data = support::tempFolder(), config = support::tempFolder();
    {
        support::Harness h(data, config);
        ASSERT_TRUE(h.load("Menu"));
        h.frames(1);
        ASSERT_TRUE(shown(h, "FirstPicker"));
        press(h, "FirstChoice 02");
        // Longer than the usual two frames, as the picker is given a full 60 to go away.
        h.frames(60);
        EXPECT_FALSE(shown(h, "FirstPicker"));
        // The pick shows on the shared "ball" material: choice 02 must give the texture balls/02.
        EXPECT_EQ(h.runtime().assets().material("ball")->texture("_MainTex")->name(), "balls/02");
    }
    support::Harness relaunch(data, config);
    ASSERT_TRUE(relaunch.load("Menu"));
    relaunch.frames(2);
    EXPECT_FALSE(shown(relaunch, "FirstPicker"));
}

TEST(Panels, PauseAndResumeReachEveryObstacleClassOfEveryLevel) {
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        support::Harness h;
        ASSERT_TRUE(h.load("Level " + std::to_string(n)));
        // Classes are recognised by "Obstacle" in their name, so a new obstacle class named that
        // way is checked without a change here. destroyObstacles is left out by name.
        std::set<std::string> classes;
        // Blinking obstacles are gathered one by one, since a binding to one of them says nothing
        // about the others.
        std::set<const engine::Component*> blinking;
        for (const auto& object : h.runtime().objects())
            for (const auto& c : object->components())
                if (c->className().find("Obstacle") != std::string::npos && c->className() != "destroyObstacles") {
                    classes.insert(c->className());
                    if (c->className() == "invisibleObstacle") blinking.insert(c.get());
                }
        for (const char* control : {"PauseButton", "ResumeButton"}) {
            std::set<std::string> bound;
            std::set<const engine::Component*> boundBlinking;
            for (const auto& b : h.object(control).find<engine::Button>()->onPress) {
                bound.insert(b.info->name);
                if (b.info->name == "invisibleObstacle") boundBlinking.insert(b.target.tryGet());
            }
            // One binding per class is enough here, and bindings to classes the level does not
            // have are allowed.
            for (const auto& cls : classes) EXPECT_TRUE(bound.count(cls)) << control << " misses " << cls;
            EXPECT_TRUE(bound.count("player")) << control;
            // Both sets must match exactly: a blinking obstacle without a binding fails, and so
            // does a binding whose target is empty, as it adds a null that the level's own set
            // never holds.
            EXPECT_EQ(boundBlinking, blinking) << control;
        }
    }
}

}  // namespace
