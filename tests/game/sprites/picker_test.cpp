// The first-run sprite picker: shown once per installation, hidden 0.6 s after a pick.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "game/progress/SaveSprite.h"
#include "support/Harness.h"

namespace {

bool pickerShownAtLaunch(support::Harness& h) {
    h.addSceneFile("Menu", "sprites/picker.json");
    EXPECT_TRUE(h.load("Menu"));
    h.frames(1);
    return h.object("Picker").activeSelf();
}

TEST(FirstRunPicker, ShowsOnlyAtTheFirstLaunchEvenWhenClosedWithoutAPick) {
    support::Harness first;
    EXPECT_TRUE(pickerShownAtLaunch(first));
    EXPECT_EQ(first.settings().getInt("firstsprite"), 1);

    support::Harness second(first.dataDir(), first.configDir());
    EXPECT_FALSE(pickerShownAtLaunch(second));
    EXPECT_EQ(second.settings().getInt("firstsprite"), 1);
}

TEST(FirstRunPicker, APickDressesTheBallDespiteALockAndStartsTheExitAnimation) {
    support::Harness h;
    ASSERT_TRUE(pickerShownAtLaunch(h));
    h.press("PickSprite3");
    h.frames(1);
    EXPECT_TRUE(h.component<engine::Animator>("PickerBackground").getBool("ExitAnim"));
    EXPECT_EQ(h.runtime().assets().material("ball")->texture(engine::Material::mainTexture)->name(), "balls/03");
    const auto saved = game::SaveSprite::LoadPlayer(h.runtime());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->selectedSprite.at(3));
}

// The popup hides on the first frame on which the time since the pick exceeds 0.6 s; the
// frame of the pick counts. A countdown that lands exactly on 0 waits one more frame.
TEST(FirstRunPicker, HidesThePopupOnceMoreThanSixTenthsOfASecondHavePassed) {
    struct Case {
        float dt;
        int hiddenAtFrame;
    };
    for (const Case c : {Case{0.35f, 2}, Case{0.3f, 3}, Case{0.15f, 5}}) {
        SCOPED_TRACE(c.dt);
        support::Harness h;
        ASSERT_TRUE(pickerShownAtLaunch(h));
        h.press("PickSprite3");
        for (int frame = 1; frame < c.hiddenAtFrame; ++frame) {
            h.frames(1, c.dt);
            EXPECT_TRUE(h.object("Picker").activeSelf()) << "frame " << frame;
        }
        h.frames(1, c.dt);
        EXPECT_FALSE(h.object("Picker").activeSelf());
    }
}

}  // namespace
