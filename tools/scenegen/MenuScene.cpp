#include <string>
#include <vector>

#include "Levels.h"
#include "Scenes.h"
#include "Sprites.h"
#include "Widgets.h"

namespace scenegen {

namespace {

// World units per canvas unit for the menu camera (10 units away, 60 degrees high) on the
// shortest supported screen: 3D previews are placed where the panels leave room for them.
constexpr double worldPerUnit = 11.547 / canvasHeight;

V3 onScreen(double u, double v) { return {u * worldPerUnit, v * worldPerUnit, 0}; }

void objectList(SceneFile& s, int holder, const std::vector<std::string>& names) {
    Json& f = s.component(holder, "main");
    f["objeto"] = Json::array();
    for (const auto& n : names) f["objeto"].push_back(SceneFile::ref(s.id(n)));
}

void addWorld(SceneFile& s) {
    const int camera = s.add("Main Camera");
    s.transform(camera, {0, 0, -10});
    s.object(camera)["camera"] = Json{{"fov", 60}};
    const int backdrop = s.add("Backdrop");
    s.transform(backdrop, {0, 0, 12}, {}, {40, 60, 1});
    s.mesh(backdrop, "box", "menu_backdrop");
    const int music = s.add("Music");
    s.tag(music, "Music");
    s.audio(music, "music/theme", true, true);
    s.component(music, "dontDestroyMusic")["music"] = SceneFile::ref(music);
    s.audio(s.add("ClickSound"), "sfx/click");
    s.audio(s.add("BuySound"), "sfx/buy");
    const int save = s.add("Save Game");
    s.tag(save, "Save Game");
    s.add("SoundSettings");
    s.add("FirstRun");
}

void addHome(SceneFile& s) {
    label(s, "Title", 0, at("top", 0, -300, 960, 160), "DROPSHAFT", 130);
    const int stand = s.add("HomeStand");
    s.transform(stand, onScreen(0, 380));
    const int ball = s.add("HomeBall", stand);
    s.transform(ball, {}, {}, {1.6, 1.6, 1.6});
    s.mesh(ball, "sphere", "ball");
    const int pedestal = s.add("HomePedestal", stand);
    s.transform(pedestal, {0, -0.88, 0}, {}, {1.6, 0.15, 1.6});
    s.mesh(pedestal, "cylinder", "menu_stand");
    pushButton(s, "PlayButton", 0, at("center", 0, 80, 560, 200), "PLAY", 80);
    pushButton(s, "LevelsButton", 0, at("center", 0, -150, 560, 170), "LEVELS", 64);
    pushButton(s, "ShopButton", 0, at("center", 0, -350, 560, 170), "SHOP", 64);
    pushButton(s, "SpritesButton", 0, at("center", 0, -550, 560, 170), "BALLS", 64);
    const int bottom = group(s, "HomeBottom");
    pushButton(s, "SettingsButton", bottom, at("bottom-left", 170, 180, 240, 160), "SOUND", 44);
    pushButton(s, "RateButton", bottom, at("bottom-right", -170, 180, 240, 160), "RATE", 44);
    label(s, "HomeHint", bottom, at("bottom", 0, 292, 480, 50), "WHITE 15  GREY 10  BLACK 5", 28);
}

// ---- The level list: three tier cards, then one page of level buttons per tier.

struct TierPage {
    const char* name;     // "Beginner"
    const char* caption;  // on the tier button
    int first, last;      // levels on the page
    double cardY;
};
const TierPage tiers[] = {{"Beginner", "BEGINNER  1-21", 1, 21, 420},
                          {"Intermediary", "INTERMEDIARY  22-41", 22, 41, 20},
                          {"Advanced", "ADVANCED  42-50", 42, 50, -380}};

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
    std::string title = tier.caption;
    label(s, "PageTitle" + n, page, at("top", 0, -300, 900, 90), title, 64);
    const int grid = group(s, "Grid" + n, page);
    for (int level = tier.first; level <= tier.last; ++level) {
        const int cell = level - tier.first;
        const double x = -375 + 250 * (cell % 4), y = 450 + 200 * (cell / 4);
        const std::string l = std::to_string(level);
        const int button = pushButton(s, "Level " + l, grid, at("top", x, -y, 200, 150), l, 64);
        const int lock = s.add("Level " + l + " Lock", button);
        s.ui(lock, at("center", 0, 0, 200, 150));
        s.image(lock, "ui/lock", 0.6, 0.6, 0.7, 1);
        s.button(lock);  // a locked level cannot be pressed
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

// ---- The shop.

void addShopBrowser(SceneFile& s, int content) {
    const int browser = group(s, "ShopBrowser", content);
    const int shown = picture(s, "ShopPicture", browser, at("center", 0, 200, 360, 360), spritePicture(choiceOfShopSprite(0)));
    Json& f = s.component(shown, "shopSprites");
    f["sprites"] = Json::array();
    f["texturas"] = Json::array();
    for (int i = 0; i < shopSprites; ++i) {
        f["sprites"].push_back(SceneFile::textureRef(spritePicture(choiceOfShopSprite(i))));
        f["texturas"].push_back(SceneFile::textureRef(ballTexture(choiceOfShopSprite(i))));
    }
    pushButton(s, "ArrowLeft", browser, at("center", -360, 200, 160, 160), "", 0, "ui/arrow_left");
    pushButton(s, "ArrowRight", browser, at("center", 360, 200, 160, 160), "", 0, "ui/arrow_right");
    const int preview = s.add("ShopPreviewBall", browser);
    s.transform(preview, onScreen(0, -120), {}, {1.5, 1.5, 1.5});
    s.mesh(preview, "sphere", "shop_preview");
    const int tabs = group(s, "ShopGroupTabs", content);
    const char* prices[] = {"100", "150", "300"};
    for (int g = 0; g < 3; ++g)
        pushButton(s, "GroupButton" + std::to_string(g + 1), tabs, at("top", -300 + 300 * g, -470, 260, 150), prices[g], 60);
    const int buy = group(s, "ShopBuyArea", content);
    label(s, "PriceText", buy, at("center", -40, -330, 200, 80), "100", 64);
    picture(s, "PriceCoin", buy, at("center", 90, -330, 70, 70), "ui/coin");
    pushButton(s, "BuyButton", buy, at("center", 0, -500, 520, 170), "BUY", 72);
    // Covers the buy button while the ball under the cursor is already bought.
    const int owned = pushButton(s, "BoughtMarker", buy, at("center", 0, -500, 520, 170), "OWNED", 64);
    s.image(owned, "ui/button", 0.45, 0.85, 0.45);
    s.inactive(owned);
    label(s, "DoubleUsesCaption", buy, at("center", -50, -830, 400, 50), "2X USES LEFT", 30);
    label(s, "DoubleUsesText", buy, at("center", 200, -830, 80, 50), "1", 30);
    pushButton(s, "ShopVipButton", content, at("center", -265, -700, 440, 150), "VIP BALLS", 52);
    pushButton(s, "MyBallsButton", content, at("center", 265, -700, 440, 150), "MY BALLS", 52);
    const int vip = picture(s, "ShopVipView", content, at("center", 0, 0, 900, 1000), "ui/panel");
    s.inactive(vip);
    label(s, "ShopVipLine0", vip, at("top", 0, -120, 820, 60), "The Fire Ball and the Cracked Ball", 38);
    label(s, "ShopVipLine1", vip, at("top", 0, -200, 820, 60), "pulse in every level. They are free:", 38);
    label(s, "ShopVipLine2", vip, at("top", 0, -280, 820, 60), "pick them in BALLS.", 38);
    picture(s, "ShopVipFire", vip, at("center", -180, -160, 260, 260), spritePicture(fireBall));
    picture(s, "ShopVipCracked", vip, at("center", 180, -160, 260, 260), spritePicture(crackedBall));
    const int vipTitle = label(s, "ShopVipTitle", content, at("top", 0, -470, 900, 90), "VIP BALLS", 64);
    s.inactive(vipTitle);
}

void addShopPanel(SceneFile& s) {
    const int panel = group(s, "ShopPanel", 0, false);
    veil(s, "ShopVeil", panel, 0);  // clear: the 3D preview shows through
    label(s, "ShopTitle", panel, at("top", 0, -300, 600, 110), "SHOP", 90);
    pushButton(s, "ShopCloseButton", panel, at("top-right", -140, -300, 150, 150), "X", 64);
    pushButton(s, "ShopInfoButton", panel, at("top-left", 140, -300, 150, 150), "i", 64);
    pushButton(s, "CoinsHelpButton", panel, at("top-left", 140, -470, 150, 150), "?", 64);
    const int content = group(s, "ShopContent", panel);
    addShopBrowser(s, content);
    const int help = picture(s, "CoinsHelp", panel, at("center", 0, -80, 900, 1000), "ui/panel");
    s.inactive(help);
    const char* lines[] = {"15 coins for finishing a level", "Floor: WHITE 15, GREY 11, BLACK 7",
                           "Each fragment: 3 coins", "Paid the first time only", "2X doubles one run"};
    for (int i = 0; i < 5; ++i) label(s, "CoinsHelpLine" + std::to_string(i), help, at("top", 0, -150 - 150 * i, 820, 60), lines[i], 38);
    const int title = label(s, "CoinsHelpTitle", panel, at("top", 0, -470, 600, 90), "COINS", 64);
    s.inactive(title);
    const int notice = picture(s, "MoreCoins", panel, at("center", 0, -120, 800, 160), "ui/panel");
    s.text(notice, "NOT ENOUGH COINS", 56);
    s.inactive(notice);
    const int decide = group(s, "Decide", panel, false);
    veil(s, "DecideVeil", decide, 0.7);
    picture(s, "DecideCard", decide, at("center", 0, -150, 860, 600), "ui/panel");
    label(s, "DecideText", decide, at("center", 0, -40, 780, 80), "BUY THIS BALL?", 64);
    pushButton(s, "YesButton", decide, at("center", -200, -300, 320, 160), "YES", 64);
    pushButton(s, "NoButton", decide, at("center", 200, -300, 320, 160), "NO", 64);
    const int info = group(s, "ShopInfo", panel, false);
    veil(s, "ShopInfoVeil", info, 0.7);
    const int card = picture(s, "ShopInfoCard", info, at("center", 0, 0, 900, 900), "ui/panel");
    const char* infoLines[] = {"Three groups of six balls", "100, 150 and 300 coins", "Bought balls unlock in BALLS"};
    for (int i = 0; i < 3; ++i) label(s, "ShopInfoLine" + std::to_string(i), card, at("top", 0, -150 - 120 * i, 820, 60), infoLines[i], 40);
    pushButton(s, "ShopInfoClose", info, at("center", 0, -300, 400, 160), "OK", 64);
}

// ---- The ball choice: 24 normal balls, the two VIP balls with their pulsing previews.

void addSpritesPanel(SceneFile& s) {
    const int panel = group(s, "SpritesPanel", 0, false);
    veil(s, "SpritesVeil", panel, 0);
    label(s, "SpritesTitle", panel, at("top", 0, -300, 600, 110), "BALLS", 90);
    pushButton(s, "SpritesCloseButton", panel, at("top-right", -140, -300, 150, 150), "X", 64);
    pushButton(s, "VipInfoButton", panel, at("top-left", 140, -300, 150, 150), "?", 64);
    const int grid = group(s, "SpriteGrid", panel);
    for (int i = 0; i < fireBall; ++i) {
        const double x = -412.5 + 165 * (i % 6), y = 470 + 165 * (i / 6);
        const int button = pushButton(s, "Sprite " + spriteNumber(i), grid, at("top", x, -y, 150, 150), "", 0, spritePicture(i));
        Json& f = s.component(button, "playerSprite");
        f["saveThisSprite"] = i;
        f["player"] = SceneFile::materialRef("ball");
        f["sprite"] = SceneFile::textureRef(ballTexture(i));
        if (i >= freeSprites) {
            const int lock = picture(s, "Sprite " + spriteNumber(i) + " Lock", button, at("bottom-right", -30, 30, 60, 60), "ui/lock");
            f["bloquear"] = SceneFile::ref(lock);
        }
    }
    const int row = group(s, "VipRow", panel);
    label(s, "VipCaption", row, at("center", 0, -150, 600, 70), "VIP BALLS", 56);
    struct Vip { const char* button; const char* preview; const char* tag; const char* material; int sprite; double side; };
    const Vip vips[] = {{"FireButton", "FireBallPreview", "Fire Ball", "vip_fire", fireBall, -1},
                        {"CrackedButton", "CrackedBallPreview", "Cracked Ball", "vip_cracked", crackedBall, 1}};
    for (const Vip& v : vips) {
        const int button = pushButton(s, v.button, row, at("center", 330 * v.side, -330, 200, 200), "", 0, spritePicture(v.sprite));
        Json& f = s.component(button, "playerSprite");
        f["saveThisSprite"] = v.sprite;
        f["player"] = SceneFile::materialRef("ball");
        f["sprite"] = SceneFile::textureRef(ballTexture(v.sprite));
        const int preview = s.add(v.preview, row);
        s.tag(preview, v.tag);
        s.transform(preview, onScreen(115 * v.side, -330));
        s.mesh(preview, "sphere", v.material);
        s.component(preview, "vipBallAnim")["vipBall"] = SceneFile::materialRef(v.material);
    }
    label(s, "SpritesHint", panel, at("bottom", 0, 200, 900, 60), "Tap a ball to roll with it", 40);
    const int info = group(s, "VipInfo", panel, false);
    veil(s, "VipInfoVeil", info, 0.7);
    const int card = picture(s, "VipInfoCard", info, at("center", 0, 0, 900, 900), "ui/panel");
    const char* lines[] = {"VIP balls glow and fade", "in every level you play", "until you pick another ball"};
    for (int i = 0; i < 3; ++i) label(s, "VipInfoLine" + std::to_string(i), card, at("top", 0, -150 - 120 * i, 820, 60), lines[i], 40);
    pushButton(s, "VipInfoClose", info, at("center", 0, -300, 400, 160), "OK", 64);
}

void addSettingsPanel(SceneFile& s) {
    const int panel = group(s, "SettingsPanel", 0, false);
    veil(s, "SettingsVeil", panel, 0.75);
    picture(s, "SettingsCard", panel, at("center", 0, 0, 900, 900), "ui/panel");
    label(s, "SettingsTitle", panel, at("center", 0, 330, 700, 110), "SOUND", 90);
    const int music = pushButton(s, "MusicButton", panel, at("center", 0, 150, 700, 170), "MUSIC", 60);
    picture(s, "MusicCheck", music, at("right", -90, 0, 100, 100), "ui/check");
    const int sound = pushButton(s, "SoundButton", panel, at("center", 0, -80, 700, 170), "SOUND EFFECTS", 60);
    const int check = picture(s, "SoundCheck", sound, at("right", -90, 0, 100, 100), "ui/check");
    s.inactive(check);  // shown on start when sound effects are on
    pushButton(s, "SettingsCloseButton", panel, at("center", 0, -310, 500, 160), "CLOSE", 60);
}

void addWallet(SceneFile& s) {
    const int wallet = group(s, "WalletBox");
    picture(s, "WalletCoin", wallet, at("top-right", -250, -140, 70, 70), "ui/coin");
    label(s, "WalletText", wallet, at("top-right", -140, -140, 150, 70), "50", 52);
}

void addFirstPicker(SceneFile& s) {
    const int picker = group(s, "FirstPicker", 0, false);
    const int background = veil(s, "FirstPickerBackground", picker, 0.85);
    s.object(background)["animator"] = Json{{"bools", Json{{"ExitAnim", false}}}};
    picture(s, "FirstPickerCard", picker, at("center", 0, 0, 960, 1000), "ui/panel");
    label(s, "FirstPickerTitle", picker, at("center", 0, 380, 860, 110), "PICK YOUR BALL", 80);
    for (int i = 0; i < freeSprites; ++i) {
        const int b = pushButton(s, "FirstChoice " + spriteNumber(i), picker,
                                 at("center", -280 + 280 * (i % 3), 140 - 300 * (i / 3), 220, 220), "", 0, spritePicture(i));
        Json& f = s.component(b, "playerSprite");
        f["saveThisSprite"] = i;
        f["player"] = SceneFile::materialRef("ball");
        f["sprite"] = SceneFile::textureRef(ballTexture(i));
    }
}

// ---- Components of the menu's keepers and every binding.

void wireKeepers(SceneFile& s) {
    const int save = s.id("Save Game");
    Json& coins = s.component(save, "gameCoins");
    coins["blockSprite"] = SceneFile::ref(s.id("BoughtMarker"));
    coins["images"] = Json::array();
    for (int i = 0; i < shopSprites; ++i)
        coins["images"].push_back(SceneFile::ref(s.id("Sprite " + spriteNumber(choiceOfShopSprite(i)) + " Lock")));
    coins["moreCoins"] = SceneFile::ref(s.id("MoreCoins"));
    coins["decide"] = SceneFile::ref(s.id("Decide"));
    coins["txtCoins"] = SceneFile::textRef(s.id("WalletText"));
    coins["multiplicateText"] = SceneFile::textRef(s.id("DoubleUsesText"));
    coins["buySprite"] = SceneFile::audioRef(s.id("BuySound"));
    s.component(save, "playerSprite");
    Json& browser = s.fields(s.id("ShopPicture"), "shopSprites");
    browser["objeto"] = Json::array({SceneFile::ref(s.id("ArrowRight")), SceneFile::ref(s.id("ArrowLeft")),
                                     SceneFile::ref(s.id("PriceText")), SceneFile::ref(s.id("ShopPreviewBall"))});
    browser["loja"] = SceneFile::materialRef("shop_preview");
    Json& sound = s.component(s.id("SoundSettings"), "settings");
    sound["musicAudio"] = SceneFile::audioRef(s.id("Music"));
    sound["music"] = SceneFile::ref(s.id("Music"));
    sound["checkMarkUI"] = Json::array({SceneFile::ref(s.id("MusicCheck")), SceneFile::ref(s.id("SoundCheck"))});
    sound["soundEffect"] = SceneFile::audioRef(s.id("ClickSound"));
    Json& first = s.component(s.id("FirstRun"), "firstSprite");
    first["selectSpriteUI"] = SceneFile::ref(s.id("FirstPicker"));
    first["backgroundUI"] = SceneFile::ref(s.id("FirstPickerBackground"));
    s.component(s.id("PlayButton"), "levels");
    s.component(s.id("RateButton"), "rateus");
}

// The lists of the panel switches. Positions follow what each action sets (see main).
void wirePanelLists(SceneFile& s) {
    const std::vector<std::string> home = {"Title", "PlayButton", "LevelsButton", "ShopButton",
                                           "SpritesButton", "HomeStand", "HomeBottom"};
    objectList(s, s.id("LevelsButton"), {"LevelsPanel"});
    objectList(s, s.id("PointsHelpButton"), {"PointsHelp", "TierSelector", "PointsHelpTitle"});
    const std::vector<std::string> selector = {"TierSelector", "TierCardBeginner", "TierCardIntermediary", "TierCardAdvanced",
                                               "LevelsHeader", "LevelsCloseButton", "PointsHelpButton"};
    std::vector<std::string> pages;
    for (const TierPage& t : tiers) {
        const std::string n = t.name;
        std::vector<std::string> open = {"Page" + n, "PageTitle" + n, "Grid" + n, "Back" + n};
        open.insert(open.end(), selector.begin(), selector.end());
        objectList(s, s.id("TierButton" + n), open);  // LoadSomeLevel: 0-3 on, 4-10 off
        for (const char* part : {"Page", "PageTitle", "Grid", "Back"}) pages.push_back(part + n);
    }
    pages.pop_back();  // CloseAllLevels hides 0-10: every page part but the last back button
    pages.insert(pages.end(), selector.begin(), selector.end());
    objectList(s, s.id("BackBeginner"), pages);  // CloseAllLevels: 0-10 off, 11-17 on
    std::vector<std::string> shopOpen = home;
    shopOpen.push_back("ShopPanel");
    objectList(s, s.id("ShopButton"), shopOpen);  // Shop_Button: 0-6 off, 7 on
    std::vector<std::string> shopClose = {"ShopPanel", "Decide"};
    shopClose.insert(shopClose.end(), home.begin(), home.end());
    for (const char* n : {"HomeBall", "SettingsButton", "RateButton", "HomeHint"}) shopClose.push_back(n);
    objectList(s, s.id("ShopCloseButton"), shopClose);  // Shop_Close: 0-1 off, 2-12 on
    objectList(s, s.id("MyBallsButton"), {"ShopPanel", "Decide", "MoreCoins", "SpritesPanel", "SpriteGrid", "VipRow",
                                          "SpritesTitle"});  // Shop_Free: 0-2 off, 3-6 on
    std::vector<std::string> sprites = {"SpritesPanel", "SpriteGrid", "VipRow", "SpritesTitle"};
    sprites.insert(sprites.end(), home.begin(), home.end());
    sprites.push_back("HomeBall");
    sprites.push_back("SpritesHint");
    sprites.push_back("VipInfo");
    objectList(s, s.id("SpritesButton"), sprites);  // Sprites 0-3 on, 4-11 off, 12 on; Sprites_Close
    objectList(s, s.id("BuyButton"), {"Decide"});
    objectList(s, s.id("ShopInfoButton"), {"ShopInfo"});
    objectList(s, s.id("CoinsHelpButton"), {"CoinsHelp", "ShopContent", "CoinsHelpTitle"});
    objectList(s, s.id("ShopVipButton"), {"ShopBrowser", "ShopGroupTabs", "ShopBuyArea", "ShopVipView", "ShopVipTitle",
                                          "CoinsHelpButton"});
    objectList(s, s.id("VipInfoButton"), {"VipInfo"});
    objectList(s, s.id("SettingsButton"), {"SettingsPanel"});
}

void wireButtons(SceneFile& s) {
    const int save = s.id("Save Game"), sound = s.id("SoundSettings"), browser = s.id("ShopPicture");
    auto panel = [&](const char* button, const char* holder, const char* action) {
        s.bind(s.id(button), s.id(holder), "main", action);
    };
    s.bind(s.id("PlayButton"), s.id("PlayButton"), "levels", "Play");
    panel("LevelsButton", "LevelsButton", "Levels_Button");
    panel("LevelsCloseButton", "LevelsButton", "Close");
    panel("PointsHelpButton", "PointsHelpButton", "View_Points");
    for (const TierPage& t : tiers) {
        const std::string n = t.name;
        s.bind(s.id("TierButton" + n), s.id("TierButton" + n), "main", "LoadSomeLevel");
        s.bind(s.id("Back" + n), s.id("BackBeginner"), "main", "CloseAllLevels");
        for (int level = t.first; level <= t.last; ++level) {
            const int b = s.id("Level " + std::to_string(level));
            s.bind(b, b, "levels", "PlayThisLevel");
        }
    }
    panel("ShopButton", "ShopButton", "Shop_Button");
    panel("ShopCloseButton", "ShopCloseButton", "Shop_Close");
    panel("MyBallsButton", "MyBallsButton", "Shop_Free");
    panel("SpritesButton", "SpritesButton", "Sprites");
    panel("SpritesCloseButton", "SpritesButton", "Sprites_Close");
    panel("BuyButton", "BuyButton", "Sprite_Decide");
    panel("NoButton", "BuyButton", "Cancela");
    panel("ShopInfoButton", "ShopInfoButton", "Information_Shop");
    panel("ShopInfoClose", "ShopInfoButton", "Information_Shop");
    panel("CoinsHelpButton", "CoinsHelpButton", "View_Coins");
    panel("ShopVipButton", "ShopVipButton", "View_SpriteVip_Store");
    panel("VipInfoButton", "VipInfoButton", "Sprite_Vip");
    panel("VipInfoClose", "VipInfoButton", "Sprite_Vip");
    panel("SettingsButton", "SettingsButton", "SettingsOpen");
    panel("SettingsCloseButton", "SettingsButton", "SettingsOpen");
    // The arrows and group buttons move the browser's cursor and the wallet's together.
    s.bind(s.id("ArrowLeft"), browser, "shopSprites", "clique_Left");
    s.bind(s.id("ArrowLeft"), save, "gameCoins", "ContadorEsquerdo");
    s.bind(s.id("ArrowRight"), browser, "shopSprites", "clique_Right");
    s.bind(s.id("ArrowRight"), save, "gameCoins", "ContadorDireito");
    for (int g = 1; g <= 3; ++g) {
        const std::string icon = "icone" + std::to_string(g);
        s.bind(s.id("GroupButton" + std::to_string(g)), browser, "shopSprites", icon);
        s.bind(s.id("GroupButton" + std::to_string(g)), save, "gameCoins", icon);
    }
    s.bind(s.id("YesButton"), save, "gameCoins", "BuySprite");
    for (int i = 0; i < fireBall; ++i) {
        const int b = s.id("Sprite " + spriteNumber(i));
        s.bind(b, b, "playerSprite", "usarSprite");
    }
    s.bind(s.id("FireButton"), s.id("FireButton"), "playerSprite", "usarSpriteFire");
    s.bind(s.id("CrackedButton"), s.id("CrackedButton"), "playerSprite", "usarSpriteCracked");
    for (int i = 0; i < freeSprites; ++i) {
        const int b = s.id("FirstChoice " + spriteNumber(i));
        s.bind(b, b, "playerSprite", "usarFirstSprite");
        s.bind(b, s.id("FirstRun"), "firstSprite", "AfterSelected");
    }
    s.bind(s.id("MusicButton"), sound, "settings", "Music");
    s.bind(s.id("SoundButton"), sound, "settings", "Sound_Global");
    s.bind(s.id("RateButton"), s.id("RateButton"), "rateus", "PressedRateButton");
    // Every control of the menu clicks (when sound effects are on).
    for (int id = 1; id <= s.count(); ++id)
        if (s.object(id).contains("button") && !s.object(id)["button"]["onPress"].empty()) s.bind(id, sound, "settings", "Sound");
}

}  // namespace

SceneFile menuScene() {
    SceneFile s("Menu");
    addMaterials(s);
    addWorld(s);
    addHome(s);
    addLevelsPanel(s);
    addShopPanel(s);
    addSpritesPanel(s);
    addSettingsPanel(s);
    addWallet(s);
    addFirstPicker(s);
    wireKeepers(s);
    wirePanelLists(s);
    wireButtons(s);
    checkTouchTargets(s);
    return s;
}

}  // namespace scenegen
