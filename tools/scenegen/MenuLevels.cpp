#include <string>

#include "Levels.h"
#include "Menu.h"
#include "Widgets.h"

namespace scenegen::menu {

// ---- The level list: three tier cards, then one page of level buttons per tier.

const TierPage tiers[3] = {{"Beginner", "BEGINNER  1-21", 1, 21, 420},
                          {"Intermediary", "INTERMEDIARY  22-41", 22, 41, 20},
                          {"Advanced", "ADVANCED  42-50", 42, 50, -380}};

namespace {

// A cover over a tier button that catches its presses until its rule removes it.
void addBlock(SceneFile& s, int card, const std::string& name, const std::string& tag, const std::string& cls,
              const std::string& text, bool upper) {
    const int block = s.add(name, card);
    s.tag(block, tag);
    s.ui(block, at("center", 0, 50, 820, 170));
    s.image(block, "", 0.05, 0.05, 0.1, 0.55);
    s.button(block);
    s.component(block, cls);
    label(s, name + " Text", block, at(upper ? "top" : "bottom", 40, upper ? -40 : 40, 700, 56), text, 36);
    picture(s, name + " Lock", block, at(upper ? "top-left" : "bottom-right", upper ? 60 : -60, upper ? -40 : 40, 64, 64), "ui/lock");
}

void addTierCards(SceneFile& s, int panel) {
    const int selector = group(s, "TierSelector", panel);
    const char* sums[] = {"CheckPointsBeginner", "CheckPointsIntermediary", "CheckPointsAdvanced"};
    const char* printed[] = {"Beginner All Points: 0 / 800", "Intermediary All Points: 0 / 912", "Advanced All Points: 0 / 540"};
    for (int t = 0; t < 3; ++t) {
        const std::string n = tiers[t].name;
        const int card = picture(s, "TierCard" + n, selector, at("center", 0, tiers[t].cardY, 900, 340), "ui/panel");
        pushButton(s, "TierButton" + n, card, at("center", 0, 50, 820, 170), tiers[t].caption, 56);
        const int sum = label(s, n + "Points", card, at("center", 0, -95, 820, 60), printed[t], 36);
        s.tag(sum, sums[t]);
        s.component(sum, "points");
    }
    addBlock(s, s.id("TierCardIntermediary"), "BlockIntermediaryPoints", "Block Intermediary", "points",
             "750 BEGINNER POINTS", true);
    addBlock(s, s.id("TierCardIntermediary"), "BlockIntermediaryLevels", "Block Intermediary 2", "levels",
             "REACH LEVEL 20", false);
    addBlock(s, s.id("TierCardAdvanced"), "BlockAdvancedPoints", "Block Advanced", "points",
             "872 INTERMEDIARY POINTS", true);
    addBlock(s, s.id("TierCardAdvanced"), "BlockAdvancedLevels", "Block Advanced 2", "levels", "REACH LEVEL 40", false);
}

void addLevelPage(SceneFile& s, int panel, const TierPage& tier) {
    const std::string n = tier.name;
    const int page = group(s, "Page" + n, panel, false);
    label(s, "PageTitle" + n, page, at("top", 0, -300, 900, 90), tier.caption, 64);
    const int grid = group(s, "Grid" + n, page);
    for (int level = tier.first; level <= tier.last; ++level) {
        const int cell = level - tier.first;
        const double x = -375 + 250 * (cell % 4), y = 450 + 200 * (cell / 4);
        const std::string l = std::to_string(level);
        const int button = pushButton(s, "Level " + l, grid, at("top", x, -y, 200, 150), l, 64);
        // A locked level cannot be pressed: the lock's cover catches the press.
        const int lock = s.add("Level " + l + " Lock", button);
        s.ui(lock, at("center", 0, 0, 200, 150));
        s.image(lock, "", 0.05, 0.05, 0.1, 0.6);
        s.button(lock);
        picture(s, "Level " + l + " Padlock", lock, at("center", 0, 0, 90, 90), "ui/lock");
        Json& f = s.component(button, "levels");
        f["enableLevel"] = level;
        f["img"] = SceneFile::ref(lock);
        const int points = label(s, "Level " + l + " Points", grid, at("top", x, -(y + 100), 240, 46), "Points:   -", 26);
        s.tag(points, "LevelUI");
        Json& p = s.component(points, "points");
        p["eachTotalPoints"] = level - 1;
        p["maxLevelPoints"] = levelMaximum(levelRow(level));
    }
    pushButton(s, "Back" + n, page, at("bottom", 0, 190, 500, 150), "BACK", 60);
}

void addPointsHelp(SceneFile& s, int panel) {
    const int help = picture(s, "PointsHelp", panel, at("center", 0, 0, 900, 1100), "ui/panel");
    s.inactive(help);
    const char* lines[] = {"One point for every mark you fall past", "Floor: WHITE 15, GREY 10, BLACK 5",
                           "Each fragment: 3 points", "Best score of each level is kept",
                           "Intermediary opens at level 20", "and 750 Beginner points",
                           "Advanced opens at level 40", "and 872 Intermediary points"};
    for (int i = 0; i < 8; ++i) label(s, "PointsHelpLine" + std::to_string(i), help, at("top", 0, -140 - 110 * i, 820, 60), lines[i], 36);
    const int title = label(s, "PointsHelpTitle", panel, at("top", 0, -420, 900, 90), "HOW POINTS WORK", 56);
    s.inactive(title);
}

}  // namespace

void addLevelsPanel(SceneFile& s) {
    const int panel = group(s, "LevelsPanel", 0, false);
    veil(s, "LevelsVeil", panel, 0.85);
    label(s, "LevelsHeader", panel, at("top", 0, -300, 600, 110), "LEVELS", 90);
    pushButton(s, "LevelsCloseButton", panel, at("top-right", -140, -300, 150, 150), "X", 64);
    pushButton(s, "PointsHelpButton", panel, at("top-left", 140, -300, 150, 150), "?", 64);
    addTierCards(s, panel);
    addPointsHelp(s, panel);
    for (const TierPage& t : tiers) addLevelPage(s, panel, t);
}

}  // namespace scenegen::menu
