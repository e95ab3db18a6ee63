#include <string>

#include "Menu.h"
#include "Sprites.h"
#include "Widgets.h"

namespace scenegen::menu {

// ---- The shop.

namespace {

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

}  // namespace

void addShopPanel(SceneFile& s) {
    const int panel = group(s, "ShopPanel", 0, false);
    veil(s, "ShopVeil", panel, 0);  // clear: the 3D preview shows through
    label(s, "ShopTitle", panel, at("top", 0, -300, 600, 110), "SHOP", 90);
    pushButton(s, "ShopCloseButton", panel, at("top-right", -140, -300, 150, 150), "X", 64);
    pushButton(s, "ShopInfoButton", panel, at("top-left", 140, -300, 150, 150), "i", 64);
    pushButton(s, "CoinsHelpButton", panel, at("center", 270, -330, 140, 140), "?", 60);  // beside the price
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

}  // namespace scenegen::menu
