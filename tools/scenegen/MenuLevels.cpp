#include <string>

#include "Levels.h"
#include "Menu.h"
#include "Widgets.h"

namespace scenegen::menu {

// ---- The level list: three tier cards, then one page of level buttons per tier.

const TierPage tiers[3] = {{"Beginner", "BEGINNER  1-21", 1, 21, 180},
                          {"Intermediary", "INTERMEDIARY  22-41", 22, 41, -140},
                          {"Advanced", "ADVANCED  42-50", 42, 50, -460}};

namespace {

constexpr double tileWidth = 236, tileHeight = 140;

// A cover over a tier button that catches its presses until its rule removes it. Its
// padlock sits beside the tier's name, its condition on the card's bottom line, left for
// the points rule and right for the level rule.
void addBlock(SceneFile& s, int card, const std::string& name, const std::string& tag, const std::string& cls,
              const std::string& text, bool left) {
    const int block = s.add(name, card);
    s.tag(block, tag);
    s.ui(block, at("center", 0, 55, 820, 150));
    s.image(block, "", 0.05, 0.05, 0.1, 0.4);  // two blocks over one button dim it further
    s.button(block);
    s.component(block, cls);
    label(s, name + " Text", block, at("bottom", left ? -210 : 210, -95, 400, 40), text, 32);
    picture(s, name + " Lock", block, at(left ? "left" : "right", left ? 60 : -60, 0, 64, 64), "ui/lock");
}

void addTierCards(SceneFile& s, int panel) {
    const int selector = group(s, "TierSelector", panel);
    const char* sums[] = {"CheckPointsBeginner", "CheckPointsIntermediary", "CheckPointsAdvanced"};
    const char* printed[] = {"Beginner All Points: 0 / 800", "Intermediary All Points: 0 / 912", "Advanced All Points: 0 / 540"};
    for (int t = 0; t < 3; ++t) {
        const std::string n = tiers[t].name;
        const int card = picture(s, "TierCard" + n, selector, at("center", 0, tiers[t].cardY, 900, 300), "ui/panel");
        pushButton(s, "TierButton" + n, card, at("center", 0, 55, 820, 150), tiers[t].caption, 52);
        const int sum = label(s, n + "Points", card, at("center", 0, -60, 820, 44), printed[t], 32);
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

// Four levels a row, each button with its best score on a dark strip along its bottom,
// wide enough for "Points:  54 / 54" at a size a phone shows legibly.
void addLevelPage(SceneFile& s, int panel, const TierPage& tier) {
    const std::string n = tier.name;
    const int page = group(s, "Page" + n, panel, false);
    label(s, "PageTitle" + n, page, at("top", 0, -290, 900, 110), tier.caption, 60);
    const int grid = group(s, "Grid" + n, page);
    for (int level = tier.first; level <= tier.last; ++level) {
        const int cell = level - tier.first;
        const double x = -372 + 248 * (cell % 4), y = 310 - 146 * (cell / 4);
        const std::string l = std::to_string(level);
        const int button = pushButton(s, "Level " + l, grid, at("center", x, y, tileWidth, tileHeight), l, 56);
        const int points = label(s, "Level " + l + " Points", button, at("bottom", 0, 22, tileWidth - 8, 36), "Points:   -", 32);
        s.image(points, "", 0, 0, 0, 0.45);
        s.tag(points, "LevelUI");
        Json& p = s.component(points, "points");
        p["eachTotalPoints"] = level - 1;
        p["maxLevelPoints"] = levelMaximum(levelRow(level));
        // A locked level cannot be pressed: the lock's cover catches the press.
        const int lock = s.add("Level " + l + " Lock", button);
        s.ui(lock, at("center", 0, 0, tileWidth, tileHeight));
        s.image(lock, "", 0.05, 0.05, 0.1, 0.6);
        s.button(lock);
        picture(s, "Level " + l + " Padlock", lock, at("top-right", -28, -28, 40, 40), "ui/lock");
        Json& f = s.component(button, "levels");
        f["enableLevel"] = level;
        f["img"] = SceneFile::ref(lock);
    }
    pushButton(s, "Back" + n, page, at("bottom", 0, 175, 500, 150), "BACK", 56);
}

// A card over a veil, closed by its OK button (bound with the "?" button to the same switch).
void addPointsHelp(SceneFile& s, int panel) {
    const int help = group(s, "PointsHelp", panel, false);
    veil(s, "PointsHelpVeil", help, 0.75);
    const int card = picture(s, "PointsHelpCard", help, at("center", 0, 0, 900, 1060), "ui/panel");
    const char* lines[] = {"One point for every mark you fall past", "Floor: WHITE 15, GREY 10, BLACK 5",
                           "Each fragment: 3 points", "Best score of each level is kept",
                           "Intermediary opens at level 20", "and 750 Beginner points",
                           "Advanced opens at level 40", "and 872 Intermediary points"};
    for (int i = 0; i < 8; ++i) label(s, "PointsHelpLine" + std::to_string(i), card, at("top", 0, -150 - 92 * i, 820, 50), lines[i], 34);
    pushButton(s, "PointsHelpClose", help, at("center", 0, -420, 400, 150), "OK", 60);
    const int title = label(s, "PointsHelpTitle", panel, at("center", 0, 470, 860, 80), "HOW POINTS WORK", 56);
    s.inactive(title);
}

}  // namespace

void addLevelsPanel(SceneFile& s) {
    const int panel = group(s, "LevelsPanel", 0, false);
    veil(s, "LevelsVeil", panel, 1);  // a page of its own: nothing of the home screen shows through
    label(s, "LevelsHeader", panel, at("top", 0, -290, 600, 110), "LEVELS", 84);
    pushButton(s, "LevelsCloseButton", panel, at("top-right", -140, -290, 150, 150), "X", 64);
    pushButton(s, "PointsHelpButton", panel, at("top-left", 140, -290, 150, 150), "?", 64);
    addTierCards(s, panel);
    addPointsHelp(s, panel);
    for (const TierPage& t : tiers) addLevelPage(s, panel, t);
}

}  // namespace scenegen::menu
