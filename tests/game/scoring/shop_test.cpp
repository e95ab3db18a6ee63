// The menu's sprite shop: the cursor and its groups, buying with coins, the notice when the
// wallet is short, and the wallet in the coins save file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "game/scoring/gameCoins.h"
#include "game/scoring/ScoringScenes.h"

namespace {

using namespace scoringtest;
using game::gameCoins;
using game::SaveCoins;
using support::Harness;

// Writes the coins save file before the shop opens, so this must come before openShop. With bought
// left at -1 no sprite is marked; an index outside the table makes at() throw instead of writing
// past it.
void seedWallet(Harness& h, int coins, int bought = -1) {
    seed<SaveCoins, gameCoins>(h, [&](gameCoins& c) {
        c.playerCoins = coins;
        if (bought >= 0) c.buysprite.at(bought) = true;
    });
}

// Runs one frame after the load so that the start-up work on markers and texts is done before a
// test looks at them. ASSERT_TRUE needs a function returning void.
void openShop(Harness& h) {
    addScenes(h);
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1, stepDt);
}

// A press is followed by a frame, so the checks after this call see its effect.
void pressAndStep(Harness& h, const std::string& button) {
    h.press(button);
    h.frames(1, stepDt);
}

// The button that opens a group, the sprite index the cursor then stands on, and the price of each
// sprite in that group.
struct Group {
    std::string button;
    int first;
    int price;
};

TEST(Shop, AWalletHoldingExactlyThePriceBuysTheSpriteUnderTheCursor) {
    for (const Group& g : {Group{"Group1", 0, 100}, Group{"Group2", 6, 150}, Group{"Group3", 12, 300}}) {
        SCOPED_TRACE(g.button);
        Harness h;
        h.settings().setInt("sounds", 1);
        seedWallet(h, g.price);
        openShop(h);
        pressAndStep(h, "Group3");  // the group shown before does not matter
        pressAndStep(h, g.button);
        pressAndStep(h, "BuyButton");
        EXPECT_EQ(text(h, "WalletText"), "0");
        EXPECT_FALSE(h.object("Decide").activeSelf());
        EXPECT_FALSE(h.object("MoreCoins").activeSelf());
        // Only the bought sprite loses its marker: for Group2 that is Marker6, and the other 17
        // stay.
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(h.object("Marker" + std::to_string(i)).activeSelf(), i != g.first) << i;
        EXPECT_TRUE(h.object("BlockSprite").activeSelf());  // the cursor stands on a bought sprite
        // One sound for the purchase; the two group presses add none.
        EXPECT_EQ(h.component<engine::AudioSource>("Shop").playCount(), 1);
        const auto coins = saved<SaveCoins>(h);
        EXPECT_EQ(coins.playerCoins, 0);
        for (int i = 0; i < 18; ++i) EXPECT_EQ(coins.buysprite[i], i == g.first) << i;
    }
}

TEST(Shop, AShortWalletShowsTheNoticeForThreeSecondsFromTheFirstRefusal) {
    Harness h;
    h.settings().setInt("sounds", 1);
    // One coin short of the 150 that a Group2 sprite costs.
    seedWallet(h, 149);
    openShop(h);
    pressAndStep(h, "Group2");
    pressAndStep(h, "BuyButton");
    EXPECT_TRUE(h.object("MoreCoins").activeSelf());
    EXPECT_FALSE(h.object("Decide").activeSelf());
    EXPECT_EQ(text(h, "WalletText"), "149");
    EXPECT_TRUE(h.object("Marker6").activeSelf());
    EXPECT_EQ(h.component<engine::AudioSource>("Shop").playCount(), 0);

    // A second refusal halfway through does not restart the notice's clock.
    h.frames(74, stepDt);
    // The first refusal left Decide hidden, so it is shown again for the second attempt.
    h.object("Decide").setActive(true);
    pressAndStep(h, "BuyButton");
    // The first refusal's frame, the 74 waited and the second refusal's frame make 76, so 69 more
    // reach 145 frames. Had the second refusal, at about 1.5 s, restarted the clock, the notice
    // would still be up at 3.1 s.
    h.frames(145 - 76, stepDt);  // 2.9 s after the first refusal
    EXPECT_TRUE(h.object("MoreCoins").activeSelf());
    h.frames(10, stepDt);  // 3.1 s
    EXPECT_FALSE(h.object("MoreCoins").activeSelf());

    const auto coins = saved<SaveCoins>(h);
    EXPECT_EQ(coins.playerCoins, 149);
    EXPECT_FALSE(coins.buysprite[6]);
}

TEST(Shop, ASpriteAlreadyBoughtIsNotChargedAgain) {
    Harness h;
    seedWallet(h, 500, 3);
    openShop(h);
    EXPECT_FALSE(h.object("Marker3").activeSelf());  // hidden on start: bought before
    EXPECT_FALSE(h.object("BlockSprite").activeSelf());
    for (int i = 0; i < 3; ++i) pressAndStep(h, "RightArrow");
    EXPECT_TRUE(h.object("BlockSprite").activeSelf());

    const std::string file = SaveCoins::path(h.runtime());
    // Dating the file an hour back exposes a rewrite: any save during the press would move the
    // time to the present.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(file, old);
    pressAndStep(h, "BuyButton");
    EXPECT_EQ(text(h, "WalletText"), "500");
    EXPECT_FALSE(h.object("Decide").activeSelf());
    EXPECT_FALSE(h.object("MoreCoins").activeSelf());
    EXPECT_EQ(std::filesystem::last_write_time(file), old);

    // The next sprite is not bought yet: it costs the group's price.
    pressAndStep(h, "RightArrow");
    EXPECT_FALSE(h.object("BlockSprite").activeSelf());
    h.object("Decide").setActive(true);
    pressAndStep(h, "BuyButton");
    // Sprite 4 is still in the first group, so 500 - 100 = 400.
    EXPECT_EQ(text(h, "WalletText"), "400");
    EXPECT_EQ(h.component<engine::AudioSource>("Shop").playCount(), 0);  // sound effects are off
    // The new purchase must be added to the earlier one, not replace it.
    const auto coins = saved<SaveCoins>(h);
    EXPECT_EQ(coins.playerCoins, 400);
    EXPECT_TRUE(coins.buysprite[3]);
    EXPECT_TRUE(coins.buysprite[4]);
}

TEST(Shop, TheWalletIsSavedOnQuit) {
    Harness h;
    openShop(h);
    EXPECT_EQ(text(h, "WalletText"), "50");  // a new player's wallet
    EXPECT_EQ(text(h, "ShopMultiText"), "1");
    // Opening the shop writes nothing, so the file read below can only come from quitting.
    EXPECT_FALSE(fileExists<SaveCoins>(h));
    h.quit();
    const auto coins = saved<SaveCoins>(h);
    EXPECT_EQ(coins.playerCoins, 50);
    EXPECT_EQ(coins.multiplicate, 1);
}

}  // namespace

namespace {

TEST(Shop, TheCursorStaysInsideItsGroupOfSix) {
    Harness h;
    openShop(h);
    auto& shop = h.component<gameCoins>("Shop");
    const struct { const char* group; int first; } groups[] = {{"Group1", 0}, {"Group2", 6}, {"Group3", 12}};
    for (const auto& g : groups) {
        pressAndStep(h, g.group);
        shop.ContadorEsquerdo();
        EXPECT_EQ(shop.contador, g.first) << g.group;
        // Eight moves are more than a group holds: from 6 they would reach 14, inside the third
        // group, but the cursor must stop at 11.
        for (int i = 0; i < 8; ++i) shop.ContadorDireito();
        EXPECT_EQ(shop.contador, g.first + 5) << g.group;
    }
}

}  // namespace
