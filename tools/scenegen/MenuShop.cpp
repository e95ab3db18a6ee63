#include <string>
#include <vector>

#include "Menu.h"
#include "Sprites.h"
#include "Widgets.h"

namespace scenegen::menu {

// ---- The shop.

namespace {

// Everything lies about the centre in rows that fit a 3:4 screen: the price groups, the
// picture between its arrows with the 3D preview beside it, the price, the buy button, the
// VIP and my-balls buttons and the 2X count.
void addShopBrowser(SceneFile& s, int content) {
    const int browser = group(s, "ShopBrowser", content);
    const int shown = picture(s, "ShopPicture", browser, at("center", -180, 60, 240, 240), spritePicture(choiceOfShopSprite(0)));
    Json& f = s.component(shown, "shopSprites");
    f["sprites"] = Json::array();
    f["texturas"] = Json::array();
    for (int i = 0; i < shopSprites; ++i) {
        f["sprites"].push_back(SceneFile::textureRef(spritePicture(choiceOfShopSprite(i))));
        f["texturas"].push_back(SceneFile::textureRef(ballTexture(choiceOfShopSprite(i))));
    }
    pushButton(s, "ArrowLeft", browser, at("center", -400, 60, 150, 150), "", 0, "ui/arrow_left");
    pushButton(s, "ArrowRight", browser, at("center", 400, 60, 150, 150), "", 0, "ui/arrow_right");
    const int preview = s.add("ShopPreviewBall", browser);
    s.transform(preview, onScreen(180, 60), {}, {1.2, 1.2, 1.2});
    s.mesh(preview, "sphere", "shop_preview");
    const int tabs = group(s, "ShopGroupTabs", content);
    const char* prices[] = {"100", "150", "300"};
    for (int g = 0; g < 3; ++g)
        pushButton(s, "GroupButton" + std::to_string(g + 1), tabs, at("center", -300 + 300 * g, 270, 260, 150), prices[g], 60);
    const int buy = group(s, "ShopBuyArea", content);
    label(s, "PriceText", buy, at("center", -60, -135, 200, 80), "100", 60);
    picture(s, "PriceCoin", buy, at("center", 70, -135, 70, 70), "ui/coin");
    pushButton(s, "BuyButton", buy, at("center", 0, -300, 520, 160), "BUY", 68);
    // Covers the buy button while the ball under the cursor is already bought.
    const int owned = pushButton(s, "BoughtMarker", buy, at("center", 0, -300, 520, 160), "OWNED", 60);
    s.image(owned, "ui/button", 0.45, 0.85, 0.45);
    s.inactive(owned);
    label(s, "DoubleUsesCaption", buy, at("center", -50, -590, 400, 44), "2X USES LEFT", 32);
    label(s, "DoubleUsesText", buy, at("center", 200, -590, 80, 44), "1", 32);
    pushButton(s, "ShopVipButton", content, at("center", -265, -470, 440, 150), "VIP BALLS", 50);
    pushButton(s, "MyBallsButton", content, at("center", 265, -470, 440, 150), "MY BALLS", 50);
    const int vip = picture(s, "ShopVipView", content, at("center", 0, -10, 900, 720), "ui/panel");
    s.inactive(vip);
    label(s, "ShopVipLine0", vip, at("top", 0, -150, 820, 50), "The Fire Ball and the Cracked Ball", 34);
    label(s, "ShopVipLine1", vip, at("top", 0, -210, 820, 50), "pulse in every level. They are free:", 34);
    label(s, "ShopVipLine2", vip, at("top", 0, -270, 820, 50), "pick them in BALLS.", 34);
    picture(s, "ShopVipFire", vip, at("center", -180, -150, 220, 220), spritePicture(fireBall));
    picture(s, "ShopVipCracked", vip, at("center", 180, -150, 220, 220), spritePicture(crackedBall));
    const int vipTitle = label(s, "ShopVipTitle", content, at("center", 0, 280, 860, 80), "VIP BALLS", 60);
    s.inactive(vipTitle);
}

// A card over a veil with an OK button; the veil keeps the shop's other buttons out of
// reach until the card is closed.
int infoCard(SceneFile& s, const std::string& name, int parent, const std::vector<std::string>& lines) {
    const int info = group(s, name, parent, false);
    veil(s, name + "Veil", info, 0.75);
    const int card = picture(s, name + "Card", info, at("center", 0, 0, 900, 900), "ui/panel");
    for (std::size_t i = 0; i < lines.size(); ++i)
        label(s, name + "Line" + std::to_string(i), card, at("top", 0, -170 - 110 * static_cast<double>(i), 820, 50), lines[i], 36);
    pushButton(s, name + "Close", info, at("center", 0, -330, 400, 150), "OK", 60);
    return info;
}

}  // namespace

void addShopPanel(SceneFile& s) {
    const int panel = group(s, "ShopPanel", 0, false);
    veil(s, "ShopVeil", panel, 0);  // clear: the 3D preview shows through
    label(s, "ShopTitle", panel, at("top", 0, -290, 600, 110), "SHOP", 84);
    pushButton(s, "ShopCloseButton", panel, at("top-right", -140, -290, 150, 150), "X", 64);
    pushButton(s, "ShopInfoButton", panel, at("top-left", 140, -290, 150, 150), "i", 64);
    pushButton(s, "CoinsHelpButton", panel, at("center", 250, -135, 140, 140), "?", 60);  // beside the price
    const int content = group(s, "ShopContent", panel);
    addShopBrowser(s, content);
    // Over the buy button while it shows, so a refused buy is not tried again at once.
    const int notice = pushButton(s, "MoreCoins", panel, at("center", 0, -300, 520, 160), "NOT ENOUGH COINS", 44, "ui/panel");
    s.inactive(notice);
    infoCard(s, "CoinsHelp", panel,
             {"15 coins for finishing a level", "Floor: WHITE 15, GREY 11, BLACK 7", "Each fragment: 3 coins",
              "Paid the first time only", "2X doubles one run"});
    const int title = label(s, "CoinsHelpTitle", panel, at("center", 0, 340, 860, 80), "COINS", 60);
    s.inactive(title);
    const int decide = group(s, "Decide", panel, false);
    veil(s, "DecideVeil", decide, 0.7);
    picture(s, "DecideCard", decide, at("center", 0, -150, 860, 600), "ui/panel");
    label(s, "DecideText", decide, at("center", 0, -40, 780, 80), "BUY THIS BALL?", 64);
    pushButton(s, "YesButton", decide, at("center", -200, -300, 320, 160), "YES", 64);
    pushButton(s, "NoButton", decide, at("center", 200, -300, 320, 160), "NO", 64);
    infoCard(s, "ShopInfo", panel, {"Three groups of six balls", "100, 150 and 300 coins", "Bought balls unlock in BALLS"});
}

// ---- The ball choice: 24 normal balls, the two VIP balls with their pulsing previews.

void addSpritesPanel(SceneFile& s) {
    const int panel = group(s, "SpritesPanel", 0, false);
    veil(s, "SpritesVeil", panel, 0);
    label(s, "SpritesTitle", panel, at("top", 0, -290, 600, 110), "BALLS", 84);
    pushButton(s, "SpritesCloseButton", panel, at("top-right", -140, -290, 150, 150), "X", 64);
    pushButton(s, "VipInfoButton", panel, at("top-left", 140, -290, 150, 150), "?", 64);
    const int grid = group(s, "SpriteGrid", panel);
    for (int i = 0; i < fireBall; ++i) {
        const double rowY[] = {277, 117, -230, -390};  // two rows above the VIP row, two below
        const double x = -412.5 + 165 * (i % 6), y = rowY[i / 6];
        const int button = pushButton(s, "Sprite " + spriteNumber(i), grid, at("center", x, y, 148, 148), "", 0, spritePicture(i));
        Json& f = s.component(button, "playerSprite");
        f["saveThisSprite"] = i;
        f["player"] = SceneFile::materialRef("ball");
        f["sprite"] = SceneFile::textureRef(ballTexture(i));
        if (i >= freeSprites) {
            const int lock = picture(s, "Sprite " + spriteNumber(i) + " Lock", button, at("bottom-right", -28, 28, 52, 52), "ui/lock");
            f["bloquear"] = SceneFile::ref(lock);
        }
    }
    // The VIP row lies close to the centre of the screen, so its 3D previews, whose offset
    // from the centre grows with the screen's height, stay between the buttons and the caption.
    const int row = group(s, "VipRow", panel);
    label(s, "VipCaption", row, at("center", 0, -50, 200, 50), "VIP BALLS", 32);
    struct Vip { const char* button; const char* preview; const char* tag; const char* material; int sprite; double side; };
    const Vip vips[] = {{"FireButton", "FireBallPreview", "Fire Ball", "vip_fire", fireBall, -1},
                        {"CrackedButton", "CrackedBallPreview", "Cracked Ball", "vip_cracked", crackedBall, 1}};
    for (const Vip& v : vips) {
        const int button = pushButton(s, v.button, row, at("center", 415 * v.side, -50, 150, 150), "", 0, spritePicture(v.sprite));
        Json& f = s.component(button, "playerSprite");
        f["saveThisSprite"] = v.sprite;
        f["player"] = SceneFile::materialRef("ball");
        f["sprite"] = SceneFile::textureRef(ballTexture(v.sprite));
        const int preview = s.add(v.preview, row);
        s.tag(preview, v.tag);
        s.transform(preview, onScreen(200 * v.side, -50), {}, {0.56, 0.56, 0.56});
        s.mesh(preview, "sphere", v.material);
        s.component(preview, "vipBallAnim")["vipBall"] = SceneFile::materialRef(v.material);
    }
    label(s, "SpritesHint", panel, at("bottom", 0, 120, 900, 50), "Tap a ball to roll with it", 34);
    infoCard(s, "VipInfo", panel, {"VIP balls glow and fade", "in every level you play", "until you pick another ball"});
}

}  // namespace scenegen::menu
