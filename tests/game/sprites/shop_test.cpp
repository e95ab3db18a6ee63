// The shop's picture browser: three groups of six, arrows hidden at the group's ends.
#include <gtest/gtest.h>

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/sprites/shopSprites.h"
#include "support/Harness.h"

namespace {

constexpr float stepDt = 0.02f;  // one physics step per frame: the arrows follow at once

class ShopBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        h.addSceneFile("Shop", "sprites/shop.json");
        ASSERT_TRUE(h.load("Shop"));
        h.frames(1, stepDt);
    }

    // A UI action at once, as the scene's buttons call it, then one frame with one step.
    void act(const std::string& action) {
        ASSERT_TRUE(h.runtime().callAction(browser(), action));
        h.frames(1, stepDt);
    }

    game::shopSprites& browser() { return h.component<game::shopSprites>("Browser"); }
    int cursor() { return browser().contador.at(0); }
    std::string picture() { return h.component<engine::UIImage>("Browser").sprite->name(); }
    std::string preview() {
        return h.runtime().assets().material("shopPreview")->texture(engine::Material::mainTexture)->name();
    }
    bool rightShown() { return h.object("RightArrow").activeSelf(); }
    bool leftShown() { return h.object("LeftArrow").activeSelf(); }
    std::string price() { return h.component<engine::UIText>("PriceText").text(); }

    support::Harness h;
};

// Start sets the cursor and the preview only: the picture and the price text stay as the
// scene has them.
TEST_F(ShopBrowser, StartsAtTheFirstSpriteOfTheFirstGroupWithThePictureAndPriceOfTheScene) {
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(preview(), "balls/00");
    EXPECT_EQ(picture(), "shop/scene");
    EXPECT_EQ(price(), "price");
    EXPECT_TRUE(rightShown());
    EXPECT_FALSE(leftShown());
}

TEST_F(ShopBrowser, ArrowsHideAtBothEndsOfEachGroupAndMovesBeyondAreIgnored) {
    struct Group {
        const char* action;
        int first;
        int last;
        const char* price;
    };
    for (const Group g : {Group{"icone2", 6, 11, "150"}, Group{"icone3", 12, 17, "300"}, Group{"icone1", 0, 5, "100"}}) {
        SCOPED_TRACE(g.action);
        act(g.action);
        EXPECT_EQ(price(), g.price);
        EXPECT_EQ(cursor(), g.first);
        EXPECT_TRUE(rightShown());
        EXPECT_FALSE(leftShown());
        act("clique_Left");  // beyond the first: ignored
        EXPECT_EQ(cursor(), g.first);

        for (int i = g.first + 1; i <= g.last; ++i) {
            act("clique_Right");
            EXPECT_EQ(cursor(), i);
            EXPECT_EQ(picture(), "shop/" + std::string(i < 10 ? "0" : "") + std::to_string(i));
            EXPECT_EQ(preview(), "balls/" + std::string(i < 10 ? "0" : "") + std::to_string(i));
            EXPECT_EQ(rightShown(), i != g.last);
            EXPECT_TRUE(leftShown());
        }
        act("clique_Right");  // beyond the last: ignored
        EXPECT_EQ(cursor(), g.last);
        EXPECT_FALSE(rightShown());

        act("clique_Left");
        EXPECT_EQ(cursor(), g.last - 1);
        EXPECT_TRUE(rightShown());
    }
}

TEST_F(ShopBrowser, ArrowsFollowTheCursorAtTheNextPhysicsStep) {
    h.press("Group3");
    h.frames(1, 0.01f);  // shorter than a physics step: the press acts, no step runs
    EXPECT_EQ(cursor(), 12);
    EXPECT_EQ(price(), "300");
    EXPECT_FALSE(leftShown()) << "was hidden at group 1's first sprite";

    h.press("RightArrow");
    h.frames(1, 0.01f);  // the second 0.01 s completes a step
    EXPECT_EQ(cursor(), 13);
    EXPECT_TRUE(leftShown());
}

}  // namespace
