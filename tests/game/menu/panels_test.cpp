// The menu's panel switches: each action sets fixed positions of its instance's list.
#include <gtest/gtest.h>

#include <string>

#include "game/menu/main.h"
#include "support/Harness.h"

namespace {

constexpr int listLength = 18;

class MenuPanels : public ::testing::Test {
protected:
    void SetUp() override {
        h.addSceneFile("Menu", "menu/panels.json");
        ASSERT_TRUE(h.load("Menu"));
    }

    void act(const std::string& instance, const std::string& action) {
        ASSERT_TRUE(h.runtime().callAction(h.component<game::main>(instance), action)) << action;
    }

    engine::GameObject& at(int position) { return h.object("O" + std::to_string(position)); }

    void showAll(bool shown) {
        h.object("Holder").setActive(true);
        for (int i = 0; i < listLength; ++i) at(i).setActive(shown);
    }

    std::string states() {
        std::string s;
        for (int i = 0; i < listLength; ++i) s += at(i).activeSelf() ? '1' : '0';
        return s;
    }

    bool open(const std::string& instance) { return h.component<game::main>(instance).open; }

    support::Harness h;
};

struct Row {
    const char* action;
    int callsBefore;   // calls of the same action on the same instance before the one checked
    const char* sets;  // position i: '1' shown, '0' hidden; positions past the end unchanged
    bool openAfter;
    bool needsFirstShown = false;  // acts only while position 0 is active in the hierarchy
};

const Row rows[] = {
    {"Levels_Button", 0, "1", false},
    {"Close", 0, "0", false, true},
    {"Sprite_Decide", 0, "1", false},
    {"Cancela", 0, "0", false},
    {"Information_Shop", 0, "1", true},
    {"Information_Shop", 1, "0", false},
    {"Sprite_Vip", 0, "1", true},
    {"Sprite_Vip", 1, "0", false},
    {"SettingsOpen", 0, "1", true},
    {"SettingsOpen", 1, "0", false},
    {"View_Points", 0, "101", true},
    {"View_Points", 1, "010", false},
    {"View_Coins", 0, "101", true},
    {"View_Coins", 1, "010", false},
    {"View_SpriteVip_Store", 0, "000110", true},
    {"View_SpriteVip_Store", 1, "111001", false},
    {"Shop_Button", 0, "00000001", false},
    {"Shop_Close", 0, "0011111111111", false},
    {"Shop_Free", 0, "0001111", false},
    {"Sprites", 0, "1111000000001", false},
    {"Sprites_Close", 0, "00001111111100", false, true},
    {"LoadSomeLevel", 0, "11110000000", false},
    {"CloseAllLevels", 0, "000000000001111111", false},
};

// Each row runs from all shown and from all hidden, so every position it names is really
// set and every other position is left as it was.
TEST_F(MenuPanels, EachActionSetsItsPositions) {
    for (const Row& row : rows) {
        for (const bool baseline : {true, false}) {
            SCOPED_TRACE(std::string(row.action) + " after " + std::to_string(row.callsBefore) +
                         " calls, from all " + (baseline ? "shown" : "hidden"));
            ASSERT_TRUE(h.load("Menu"));
            for (int i = 0; i < row.callsBefore; ++i) act("Panels", row.action);
            showAll(baseline);
            act("Panels", row.action);

            std::string expected(listLength, baseline ? '1' : '0');
            if (baseline || !row.needsFirstShown) expected.replace(0, std::string(row.sets).size(), row.sets);
            EXPECT_EQ(states(), expected);
            EXPECT_EQ(open("Panels"), row.openAfter);
        }
    }
}

TEST_F(MenuPanels, CloseActionsDoNothingWhileTheFirstObjectSitsUnderAHiddenParent) {
    for (const char* action : {"Close", "Sprites_Close"}) {
        SCOPED_TRACE(action);
        showAll(true);
        h.object("Holder").setActive(false);
        act("Panels", action);
        EXPECT_EQ(states(), std::string(listLength, '1'));
    }
}

TEST_F(MenuPanels, TogglesRecordOnlyWhatTheirOwnInstanceDidLast) {
    showAll(false);
    h.press("SettingsButton");
    h.frames(1);
    EXPECT_TRUE(at(0).activeSelf());

    act("OtherPanels", "Cancela");  // another instance hides object 0
    act("Panels", "SettingsOpen");  // hides what is already hidden
    EXPECT_FALSE(at(0).activeSelf());
    EXPECT_FALSE(open("Panels"));
    act("Panels", "SettingsOpen");
    EXPECT_TRUE(at(0).activeSelf());

    act("OtherPanels", "Information_Shop");  // its own state: closed, so it shows
    EXPECT_TRUE(open("OtherPanels"));
    EXPECT_TRUE(open("Panels"));
    act("Panels", "View_Points");  // the toggles of one instance share one state: open, so it undoes
    EXPECT_EQ(states().substr(0, 3), "010");

    ASSERT_TRUE(h.load("Menu"));
    showAll(false);
    act("Panels", "View_Points");
    act("Panels", "View_Points");
    EXPECT_EQ(states().substr(0, 3), "010");
}

TEST_F(MenuPanels, AListShorterThanTheActionNeedsEndsTheActionWithALogLine) {
    showAll(true);
    act("OtherPanels", "Shop_Button");
    std::size_t reported = 0;
    for (const auto& line : h.log().lines())
        if (line.text.starts_with("main.Shop_Button:")) ++reported;
    EXPECT_EQ(reported, 1u);
    EXPECT_FALSE(open("OtherPanels"));
    h.frames(1);  // the game goes on
}

}  // namespace
