/*
 * Builds the menu scene in one SceneFile, in two stages: objects are added and laid out first,
 * then found again by their unique names to be given references, panel lists and button bindings.
 * The names are therefore shared between the stages, and renaming an object means changing its
 * lookups too. Showing and hiding panels is stored as data: a holder button carries a "main"
 * component with an ordered list of objects, and the action bound to it switches entries by their
 * position. The finished scene has its touch targets checked before it is returned.
 */
#include <string>
#include <vector>

#include "Levels.h"
#include "Menu.h"
#include "Scenes.h"
#include "Sprites.h"
#include "Widgets.h"

namespace scenegen {

namespace {

using menu::onScreen;
using menu::tiers;
using menu::TierPage;

// Adds a new "main" component on each call, so a holder gets one call with its complete list. The
// order of names becomes the order of references in "objeto", and every named object must already
// have been added.
void objectList(SceneFile& s, int holder, const std::vector<std::string>& names) {
    Json& f = s.component(holder, "main");
    f["objeto"] = Json::array();
    for (const auto& n : names) f["objeto"].push_back(SceneFile::ref(s.id(n)));
}

void addWorld(SceneFile& s) {
    const int camera = s.add("Main Camera");
    s.transform(camera, {0, 0, -10});
    s.object(camera)["camera"] = Json{{"fov", 60}, {"background", Json::array({0.06, 0.08, 0.2})}};
    const int backdrop = s.add("Backdrop");
    s.transform(backdrop, {0, 0, 12}, {}, {40, 60, 1});
    s.mesh(backdrop, "box", "menu_backdrop");
    // A band of light just in front of the backdrop, swept across it by the title's motion.
    const int light = s.add("BackdropLight");
    // At z 11.4 the quad is nearer to the camera at z -10 than the backdrop centred on z 12. It is
    // 70 long against the backdrop's 60, so it still spans the full height when tilted by 12
    // degrees.
    s.transform(light, {0, 0, 11.4}, {0, 0, 12}, {3.5, 70, 1});
    s.mesh(light, "quad", "menu_light");
    const int music = s.add("Music");
    s.tag(music, "Music");
    // The theme loops and starts on wake. The click and buy sounds below keep both defaults at
    // false, so they stay silent until something plays them.
    s.audio(music, "music/theme", true, true);
    s.component(music, "dontDestroyMusic")["music"] = SceneFile::ref(music);
    s.audio(s.add("ClickSound"), "sfx/click");
    s.audio(s.add("BuySound"), "sfx/buy");
    // Save Game, SoundSettings and FirstRun get no components here, because those refer to labels,
    // locks and panels that are added later. wireKeepers fills them in once everything exists.
    const int save = s.add("Save Game");
    s.tag(save, "Save Game");
    s.add("SoundSettings");
    s.add("FirstRun");
}

// The home screen: the title at the top, the buttons in a column about the centre, the
// sound and rate buttons in the bottom corners. It fits a 3:4 screen (1080 x 1440).
void addHome(SceneFile& s) {
    s.display(label(s, "Title", 0, at("top", 0, -226, 960, 150), "DROPSHAFT", 120));
    const int stand = s.add("HomeStand");
    // The stand is a 3D object, so its offset from the centre scales with the screen's height. The
    // 481 holds for the 1920 reference and becomes about 361 at 1440, which lies between the top
    // of PlayButton at 260 and the bottom of the title at 720 - 301 = 419.
    s.transform(stand, onScreen(0, 481));
    const int ball = s.add("HomeBall", stand);
    s.transform(ball, {}, {}, {1.1, 1.1, 1.1});
    s.mesh(ball, "sphere", "ball");
    const int pedestal = s.add("HomePedestal", stand);
    s.transform(pedestal, {0, -0.62, 0}, {}, {1.1, 0.12, 1.1});
    s.mesh(pedestal, "cylinder", "menu_stand");
    s.display(pushButton(s, "PlayButton", 0, at("center", 0, 175, 560, 170), "PLAY", 80));
    pushButton(s, "LevelsButton", 0, at("center", 0, -20, 560, 150), "LEVELS", 60);
    pushButton(s, "ShopButton", 0, at("center", 0, -200, 560, 150), "SHOP", 60);
    // The tightest spot of the column on the shortest canvas: this button ends at -380 - 75 =
    // -455, and the corner buttons reach up to -720 + 175 + 75 = -470, which leaves 15 units
    // between them.
    pushButton(s, "SpritesButton", 0, at("center", 0, -380, 560, 150), "BALLS", 60);
    const int bottom = group(s, "HomeBottom");
    // Across the 1080 width this button covers 50 to 290, the hint 320 to 760 and the rate button
    // 790 to 1030. Widening one of them uses up a gap of 30.
    pushButton(s, "SettingsButton", bottom, at("bottom-left", 170, 175, 240, 150), "SOUND", 44);
    pushButton(s, "RateButton", bottom, at("bottom-right", -170, 175, 240, 150), "RATE", 44);
    label(s, "HomeHint", bottom, at("bottom", 0, 175, 440, 50), "WHITE 15  GREY 10  BLACK 5", 32);
    Json buttons = Json::array();
    for (const char* b : {"PlayButton", "LevelsButton", "ShopButton", "SpritesButton"}) buttons.push_back(SceneFile::ref(s.id(b)));
    // The motion has an object of its own that appears in none of the panel lists, so hiding the
    // home screen does not switch it off.
    Json& motion = s.component(s.add("TitleMotion"), "titleMotion");
    motion["ball"] = SceneFile::ref(ball);
    // This lookup needs addWorld to have run before addHome.
    motion["light"] = SceneFile::ref(s.id("BackdropLight"));
    motion["buttons"] = buttons;
}

void addSettingsPanel(SceneFile& s) {
    // Starts hidden. SettingsButton and SettingsCloseButton are both bound to the same action on
    // the same list, so that action has to work as a toggle.
    const int panel = group(s, "SettingsPanel", 0, false);
    veil(s, "SettingsVeil", panel, 0.75);
    picture(s, "SettingsCard", panel, at("center", 0, 0, 900, 900), "ui/panel");
    label(s, "SettingsTitle", panel, at("center", 0, 320, 700, 110), "SOUND", 84);
    const int music = pushButton(s, "MusicButton", panel, at("center", 0, 140, 800, 160), "MUSIC", 56);
    picture(s, "MusicCheck", music, at("right", -70, 0, 90, 90), "ui/check");
    const int sound = pushButton(s, "SoundButton", panel, at("center", 0, -70, 800, 160), "SOUND EFFECTS", 56);
    const int check = picture(s, "SoundCheck", sound, at("right", -70, 0, 90, 90), "ui/check");
    s.inactive(check);  // shown on start when sound effects are on
    pushButton(s, "SettingsCloseButton", panel, at("center", 0, -290, 500, 150), "CLOSE", 56);
}

// The wallet hangs from no panel and is in none of the panel lists, so it stays up while the home,
// shop and ball screens change. The coin's right edge and the text's left edge meet 215 units from
// the screen's right side.
void addWallet(SceneFile& s) {
    const int wallet = group(s, "WalletBox");
    picture(s, "WalletCoin", wallet, at("top-right", -250, -140, 70, 70), "ui/coin");
    label(s, "WalletText", wallet, at("top-right", -140, -140, 150, 70), "50", 52);
}

// The popup sits on its veil, so the veil's exit clip slides and fades all of it.
void addFirstPicker(SceneFile& s) {
    const int picker = group(s, "FirstPicker", 0, false);
    const int background = veil(s, "FirstPickerBackground", picker, 0.85);
    s.object(background)["animator"] =
        Json{{"bools", Json{{"ExitAnim", false}}},
             {"clips", Json::array({Json{{"bool", "ExitAnim"}, {"duration", 0.45}, {"move", Json::array({0, -160})}, {"fade", 0}}})}};
    picture(s, "FirstPickerCard", background, at("center", 0, 0, 960, 1000), "ui/panel");
    label(s, "FirstPickerTitle", background, at("center", 0, 370, 860, 110), "PICK YOUR BALL", 76);
    for (int i = 0; i < freeSprites; ++i) {
        // Three columns and two rows: i % 3 gives x of -280, 0 or 280, and i / 3 gives y of 120 or
        // -170. Choice 4, for example, lands at (0, -170). The number in the name is what
        // wireButtons uses to find the button again.
        const int b = pushButton(s, "FirstChoice " + spriteNumber(i), background,
                                 at("center", -280 + 280 * (i % 3), 120 - 290 * (i / 3), 220, 220), "", 0, spritePicture(i));
        // The same fields as the buttons of the ball screen, but without "bloquear", since the
        // free balls have no lock.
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
    // images[i] has to be the lock of shop sprite i. Index 0 gives "Sprite 06 Lock" and index 17
    // gives "Sprite 23 Lock", exactly the range for which addSpritesPanel creates locks.
    for (int i = 0; i < shopSprites; ++i)
        coins["images"].push_back(SceneFile::ref(s.id("Sprite " + spriteNumber(choiceOfShopSprite(i)) + " Lock")));
    coins["moreCoins"] = SceneFile::ref(s.id("MoreCoins"));
    coins["decide"] = SceneFile::ref(s.id("Decide"));
    coins["txtCoins"] = SceneFile::textRef(s.id("WalletText"));
    coins["multiplicateText"] = SceneFile::textRef(s.id("DoubleUsesText"));
    coins["buySprite"] = SceneFile::audioRef(s.id("BuySound"));
    s.component(save, "playerSprite");
    // ShopPicture already got this component with its pictures and textures in addShopBrowser.
    // fields() reaches that one, where component() would add a second.
    Json& browser = s.fields(s.id("ShopPicture"), "shopSprites");
    browser["objeto"] = Json::array({SceneFile::ref(s.id("ArrowRight")), SceneFile::ref(s.id("ArrowLeft")),
                                     SceneFile::ref(s.id("PriceText")), SceneFile::ref(s.id("ShopPreviewBall"))});
    // The material the preview ball is drawn with, so the browser and the preview share it.
    browser["loja"] = SceneFile::materialRef("shop_preview");
    Json& sound = s.component(s.id("SoundSettings"), "settings");
    sound["musicAudio"] = SceneFile::audioRef(s.id("Music"));
    sound["music"] = SceneFile::ref(s.id("Music"));
    sound["checkMarkUI"] = Json::array({SceneFile::ref(s.id("MusicCheck")), SceneFile::ref(s.id("SoundCheck"))});
    sound["soundEffect"] = SceneFile::audioRef(s.id("ClickSound"));
    Json& first = s.component(s.id("FirstRun"), "firstSprite");
    first["selectSpriteUI"] = SceneFile::ref(s.id("FirstPicker"));
    first["backgroundUI"] = SceneFile::ref(s.id("FirstPickerBackground"));
    // Added to the button itself, because wireButtons binds the press to the "levels" component of
    // this same object.
    s.component(s.id("PlayButton"), "levels");
    s.component(s.id("RateButton"), "rateus");
}

// The lists of the panel switches. Positions follow what each action sets (see main).
void wirePanelLists(SceneFile& s) {
    // These seven entries are spliced into three of the lists below, and the position ranges noted
    // there count on exactly seven. Adding or removing one shifts everything after it, so the
    // actions' ranges would have to change as well.
    const std::vector<std::string> home = {"Title", "PlayButton", "LevelsButton", "ShopButton",
                                           "SpritesButton", "HomeStand", "HomeBottom"};
    objectList(s, s.id("LevelsButton"), {"LevelsPanel"});
    objectList(s, s.id("PointsHelpButton"), {"PointsHelp", "TierSelector", "PointsHelpTitle"});
    // Also seven entries, reused as positions 4-10 when a tier opens and 11-17 when it closes.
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
    // Three tiers with four parts make 12 entries, and dropping the last leaves 11 for positions
    // 0-10. Another tier would push the selector entries away from 11-17.
    pages.pop_back();  // CloseAllLevels hides 0-10: every page part but the last back button
    pages.insert(pages.end(), selector.begin(), selector.end());
    // One list serves the back buttons of all tiers: wireButtons points each of them at
    // BackBeginner.
    objectList(s, s.id("BackBeginner"), pages);  // CloseAllLevels: 0-10 off, 11-17 on
    std::vector<std::string> shopOpen = home;
    shopOpen.push_back("ShopPanel");
    objectList(s, s.id("ShopButton"), shopOpen);  // Shop_Button: 0-6 off, 7 on
    std::vector<std::string> shopClose = {"ShopPanel", "Decide"};
    shopClose.insert(shopClose.end(), home.begin(), home.end());
    for (const char* n : {"HomeBall", "SettingsButton", "RateButton", "HomeHint"}) shopClose.push_back(n);
    objectList(s, s.id("ShopCloseButton"), shopClose);  // Shop_Close: 0-1 off, 2-12 on
    // No home entries are needed here, because Shop_Button has already hidden them by the time
    // this button can be reached.
    objectList(s, s.id("MyBallsButton"), {"ShopPanel", "Decide", "MoreCoins", "SpritesPanel", "SpriteGrid", "VipRow",
                                          "SpritesTitle"});  // Shop_Free: 0-2 off, 3-6 on
    std::vector<std::string> sprites = {"SpritesPanel", "SpriteGrid", "VipRow", "SpritesTitle"};
    // The home entries take positions 4-10, so HomeBall lands on 11, SpritesHint on 12 and VipInfo
    // on 13.
    sprites.insert(sprites.end(), home.begin(), home.end());
    sprites.push_back("HomeBall");
    sprites.push_back("SpritesHint");
    sprites.push_back("VipInfo");
    objectList(s, s.id("SpritesButton"), sprites);  // Sprites 0-3 on, 4-11 off, 12 on; Sprites_Close
    objectList(s, s.id("BuyButton"), {"Decide"});
    objectList(s, s.id("ShopInfoButton"), {"ShopInfo"});
    objectList(s, s.id("CoinsHelpButton"), {"CoinsHelp", "ShopContent", "CoinsHelpTitle"});
    // ShopVipButton stays out of its own list: it is the only control bound to this action, so it
    // must remain visible to switch the view back.
    objectList(s, s.id("ShopVipButton"), {"ShopBrowser", "ShopGroupTabs", "ShopBuyArea", "ShopVipView", "ShopVipTitle",
                                          "CoinsHelpButton"});
    objectList(s, s.id("VipInfoButton"), {"VipInfo"});
    objectList(s, s.id("SettingsButton"), {"SettingsPanel"});
}

// Binds every press, after the components and lists are in place. The click sound comes last and
// goes only to buttons that already have a binding, so MoreCoins and BoughtMarker, which merely
// catch presses, stay silent. A binding added after that loop to a button without one would not
// click.
void wireButtons(SceneFile& s) {
    const int save = s.id("Save Game"), sound = s.id("SoundSettings"), browser = s.id("ShopPicture");
    // button is what the player presses and holder is the object whose "main" list the action
    // works on. They differ for most close buttons, which reuse the list of the button that opened
    // the panel.
    auto panel = [&](const char* button, const char* holder, const char* action) {
        s.bind(s.id(button), s.id(holder), "main", action);
    };
    s.bind(s.id("PlayButton"), s.id("PlayButton"), "levels", "Play");
    panel("LevelsButton", "LevelsButton", "Levels_Button");
    panel("LevelsCloseButton", "LevelsButton", "Close");
    panel("PointsHelpButton", "PointsHelpButton", "View_Points");
    panel("PointsHelpClose", "PointsHelpButton", "View_Points");
    for (const TierPage& t : tiers) {
        const std::string n = t.name;
        s.bind(s.id("TierButton" + n), s.id("TierButton" + n), "main", "LoadSomeLevel");
        s.bind(s.id("Back" + n), s.id("BackBeginner"), "main", "CloseAllLevels");
        // t.last is included. Each level button is its own target, so the press reaches the
        // "levels" component on that very button.
        for (int level = t.first; level <= t.last; ++level) {
            const int b = s.id("Level " + std::to_string(level));
            s.bind(b, b, "levels", "PlayThisLevel");
        }
    }
    panel("ShopButton", "ShopButton", "Shop_Button");
    // Unlike the other close buttons this one holds its own list, because closing the shop
    // restores more objects than opening it hides.
    panel("ShopCloseButton", "ShopCloseButton", "Shop_Close");
    panel("MyBallsButton", "MyBallsButton", "Shop_Free");
    panel("SpritesButton", "SpritesButton", "Sprites");
    panel("SpritesCloseButton", "SpritesButton", "Sprites_Close");
    panel("BuyButton", "BuyButton", "Sprite_Decide");
    panel("NoButton", "BuyButton", "Cancela");
    panel("ShopInfoButton", "ShopInfoButton", "Information_Shop");
    panel("ShopInfoClose", "ShopInfoButton", "Information_Shop");
    panel("CoinsHelpButton", "CoinsHelpButton", "View_Coins");
    panel("CoinsHelpClose", "CoinsHelpButton", "View_Coins");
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
    // The purchase goes to the wallet alone and so depends on the wallet's own cursor matching the
    // picture on screen.
    s.bind(s.id("YesButton"), save, "gameCoins", "BuySprite");
    // Stops before 24: the two VIP buttons have names and actions of their own and are bound
    // separately below.
    for (int i = 0; i < fireBall; ++i) {
        const int b = s.id("Sprite " + spriteNumber(i));
        s.bind(b, b, "playerSprite", "usarSprite");
    }
    s.bind(s.id("FireButton"), s.id("FireButton"), "playerSprite", "usarSpriteFire");
    s.bind(s.id("CrackedButton"), s.id("CrackedButton"), "playerSprite", "usarSpriteCracked");
    for (int i = 0; i < freeSprites; ++i) {
        const int b = s.id("FirstChoice " + spriteNumber(i));
        // Two targets for one press: the button's own component, which holds the chosen ball, and
        // FirstRun, which holds the references to the picker.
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

// The order of the calls matters. addHome looks up an object made by addWorld, and the wiring
// steps look up objects from all the panels, so they follow every add. Ids are handed out in the
// order of adding, so moving an add call also renumbers objects in the written file.
SceneFile menuScene() {
    SceneFile s("Menu");
    addMaterials(s);
    addWorld(s);
    addHome(s);
    menu::addLevelsPanel(s);
    menu::addShopPanel(s);
    menu::addSpritesPanel(s);
    addSettingsPanel(s);
    addWallet(s);
    addFirstPicker(s);
    wireKeepers(s);
    wirePanelLists(s);
    wireButtons(s);
    // Runs on the complete scene and throws std::logic_error for a button that is too small or
    // outside the safe area, in which case no scene is returned.
    checkTouchTargets(s);
    return s;
}

}  // namespace scenegen
