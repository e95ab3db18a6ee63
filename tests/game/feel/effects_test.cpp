// The feedback effects on a small scene: score pop-ups, the crash's flash, shake and
// entrance, the landing's grade and sparks, and the summary's count-up. The game's own
// components are stood in for by the test, which writes the texts and shows the panels.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/feel/crashEffect.h"
#include "game/feel/summaryCountUp.h"
#include "support/Harness.h"

namespace {

// Drives the feedback components headless: a test loads one small scene, changes what they watch
// (a text, a panel's active state, the player's position), runs frames, and reads back labels,
// colours and positions. The order is always change, then frame, then check, because the effects
// respond while frames run. The fixture gives its tests a loaded scene and name-based helpers,
// while the landing and count-up tests that need a fresh run per case build their own harness.
// Times are counted in whole frames of one sixtieth of a second.
constexpr float dt = 1.0f / 60;

class Effects : public ::testing::Test {
protected:
    // A failed load is fatal here, so gtest skips the test body instead of running it on an absent
    // scene. The one frame lets the scene run before a test changes anything.
    void SetUp() override {
        h.addSceneFile("Feel", "feel/effects.json");
        ASSERT_TRUE(h.load("Feel"));
        h.frames(1, dt);
    }
    // The object must carry a UIText, as the result of find is dereferenced unchecked; y() needs a
    // UIRect in the same way.
    engine::UIText& text(const std::string& name) { return *h.object(name).find<engine::UIText>(); }
    float y(const std::string& name) { return h.object(name).find<engine::UIRect>()->y; }
    bool shown(const std::string& name) { return h.object(name).activeInHierarchy(); }
    // Adding a half before the cast rounds to the nearest frame, so a quotient just under a whole
    // number loses none: 0.3 s gives 18 frames and 1.5 s gives 90.
    void seconds(float s) { h.frames(static_cast<int>(s / dt + 0.5f), dt); }

    support::Harness h;
};

TEST_F(Effects, EachMarkAndFragmentPopsOnceRisingAndFadingThenTheOldestLabelIsReused) {
    text("PointsText").setText("1");
    h.frames(1, dt);
    ASSERT_TRUE(shown("Popup 1"));
    EXPECT_EQ(text("Popup 1").text(), "+1");
    text("FragmentText").setText("1");
    h.frames(1, dt);
    ASSERT_TRUE(shown("Popup 2"));
    // One more fragment pops as +3, not +1, matching the 3X on the summary's fragment lines.
    EXPECT_EQ(text("Popup 2").text(), "+3");
    EXPECT_GT(text("Popup 2").color.g, text("Popup 2").color.r) << "in the fragments' green";

    const float y0 = y("Popup 1"), a0 = text("Popup 1").color.a;
    seconds(0.3f);
    EXPECT_GT(y("Popup 1"), y0);
    EXPECT_LT(text("Popup 1").color.a, a0);
    // With the 0.3 s above this makes 54 frames, 0.9 s, by which both labels have gone and are
    // free for the next pops.
    seconds(0.6f);
    EXPECT_FALSE(shown("Popup 1"));
    EXPECT_FALSE(shown("Popup 2"));

    for (const char* count : {"2", "3", "4"}) {
        text("PointsText").setText(count);
        // A frame after each write keeps the three counts apart; written back to back, only the
        // last would be left to see.
        h.frames(1, dt);
    }
    EXPECT_TRUE(shown("Popup 1"));
    EXPECT_TRUE(shown("Popup 2"));
    // A label rises as it ages, so a height near 90 shows that it started over.
    EXPECT_NEAR(y("Popup 1"), 90, 20) << "the third pop took the oldest label afresh";
}

TEST_F(Effects, ACrashFlashesShakesTheCameraAndPutsItBackAndFlashesAtMostOnceASecond) {
    const engine::Vec3 rest = h.object("Main Camera").transform().position();
    auto& flash = *h.object("CrashFlash").find<engine::UIImage>();
    h.object("GameOverPanel").setActive(true);
    h.frames(1, dt);
    EXPECT_TRUE(shown("CrashFlash"));
    EXPECT_LE(flash.color.a, 0.55f);
    EXPECT_GT(flash.color.a, 0.3f);
    EXPECT_LT(text("GameOverTitle").size, 96) << "the title grows into place";
    // Gathered over ten frames, since a shake may pass through the rest position on any single
    // one.
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        h.frames(1, dt);
        const engine::Vec3 p = h.object("Main Camera").transform().position();
        moved = moved || p.x != rest.x || p.z != rest.z;
        EXPECT_EQ(p.y, rest.y) << "the shake is sideways only";
    }
    EXPECT_TRUE(moved);
    seconds(0.3f);
    EXPECT_FALSE(shown("CrashFlash"));
    const engine::Vec3 after = h.object("Main Camera").transform().position();
    // Exact equality is meant: the camera must return to its stored place, with no remainder of
    // the shake left to add up over crashes.
    EXPECT_EQ(after.x, rest.x);
    EXPECT_EQ(after.z, rest.z);
    EXPECT_FLOAT_EQ(text("GameOverTitle").size, 96);
    EXPECT_TRUE(shown("GameOverPanel")) << "the panel stays as the game showed it";

    // Shown again within the second (the death wall shows it again): no second flash.
    h.object("GameOverPanel").setActive(false);
    // The panel has to be hidden for a whole frame, or the next showing could not be told from one
    // that never ended. Only about half a second has passed since the first flash.
    h.frames(1, dt);
    h.object("GameOverPanel").setActive(true);
    h.frames(1, dt);
    EXPECT_FALSE(shown("CrashFlash"));
    // Waiting the full gap again puts the next showing past it, however many frames went before.
    seconds(game::crashEffect::flashGap);
    h.object("GameOverPanel").setActive(false);
    h.frames(1, dt);
    h.object("GameOverPanel").setActive(true);
    h.frames(1, dt);
    EXPECT_TRUE(shown("CrashFlash"));
}

TEST(Landing, TheFloorThatPaysGivesItsWordAndSparksOfItsColourOnceARun) {
    struct Case {
        engine::Vec3 at;
        const char* word;
        float shade;  // the sparks' red channel
    };
    // The floors differ only in x: 0, -10 and 10. Each has its own red value, so the spark colour
    // alone tells them apart.
    const Case cases[] = {{{0, 0.9f, 0}, "PERFECT", 1.0f}, {{-10, 0.9f, 0}, "GOOD", 0.6f}, {{10, 0.9f, 0}, "SAFE", 0.16f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // A new harness per case, because the grade is given once a run and an earlier landing
        // would use it up.
        support::Harness h;
        h.addSceneFile("Feel", "feel/effects.json");
        ASSERT_TRUE(h.load("Feel"));
        h.frames(1, dt);
        h.object("Player").transform().setPosition({0, 0.9f, 10});  // a wall is no landing
        h.frames(2, dt);
        EXPECT_FALSE(h.object("LandingGrade").activeSelf());
        h.object("Player").transform().setPosition(c.at);
        h.frames(1, dt);
        ASSERT_TRUE(h.object("LandingGrade").activeSelf());
        EXPECT_EQ(h.object("LandingGrade").find<engine::UIText>()->text(), c.word);
        const float startY = h.object("Spark 1").find<engine::UIRect>()->y;
        h.frames(10, dt);
        for (const char* spark : {"Spark 1", "Spark 2", "Spark 3"}) {
            ASSERT_TRUE(h.object(spark).activeSelf());
            EXPECT_FLOAT_EQ(h.object(spark).find<engine::UIText>()->color.r, c.shade);
        }
        EXPECT_NE(h.object("Spark 1").find<engine::UIRect>()->y, startY) << "the sparks fly";

        // A second floor later in the run changes nothing.
        h.object("Player").transform().setPosition({0, 5, 0});
        // Lifted clear of the floor for two frames, so the next placement is a new contact and not
        // a continued one.
        h.frames(2, dt);
        // The second floor always has a different word: PERFECT is followed by the SAFE floor, the
        // other two by the PERFECT one. A grade given twice would therefore show.
        h.object("Player").transform().setPosition(c.at.x == 0 ? engine::Vec3{10, 0.9f, 0} : engine::Vec3{0, 0.9f, 0});
        h.frames(1, dt);
        EXPECT_EQ(h.object("LandingGrade").find<engine::UIText>()->text(), c.word);
        // The sparks are gone 73 frames after the landing, about 1.2 s; the grade may last longer
        // and is checked at 133 frames, about 2.2 s.
        h.frames(60, dt);
        EXPECT_FALSE(h.object("Spark 1").activeSelf());
        h.frames(60, dt);
        EXPECT_FALSE(h.object("LandingGrade").activeSelf());
    }
}

TEST(CountUp, TheCountOfALineScalesOnlyItsFirstCount) {
    struct Case {
        const char* text;
        float share;
        const char* shown;
    };
    // Digits in brackets such as (2X) are not the count, and what follows the count stays: 3 at
    // 0.7 is 2.1, shown as 2, with 3X untouched. A line without a count comes back unchanged,
    // empty or not.
    const Case cases[] = {
        {"Total Points:  32", 0.5f, "Total Points:  16"},
        {"Total Points(2X):  64", 0.25f, "Total Points(2X):  16"},
        {"Fragments Points:  2 3X", 0, "Fragments Points:  0 3X"},
        {"Fragments Points(2X):  3 3X", 0.7f, "Fragments Points(2X):  2 3X"},
        {"2 / 3", 0.5f, "1 / 3"},
        {"Floor (White) Points:  15", 1, "Floor (White) Points:  15"},
        {"Floor White Coins:  15", 0.34f, "Floor White Coins:  5"},
        {"", 0.5f, ""},
        {"Points:   -", 0.5f, "Points:   -"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::summaryCountUp::partOf(c.text, c.share), c.shown) << c.text;
}

// The game writes the lines either once or on every frame (then before this component,
// as the ball comes first in the scene). The count runs in the component's own texts over
// the lines, which stay as the game wrote them and only turn clear for that second.
TEST_F(Effects, TheSummaryCountsUpOverTheGamesTextsWithoutWritingThemAndSaysNewBestWhenTheBestRises) {
    for (const bool everyFrame : {false, true}) {
        SCOPED_TRACE(everyFrame ? "written every frame" : "written once");
        support::Harness run;
        run.addSceneFile("Feel", "feel/effects.json");
        ASSERT_TRUE(run.load("Feel"));
        auto& best = *run.object("Line 0").find<engine::UIText>();
        auto& fragments = *run.object("Line 1").find<engine::UIText>();
        const auto& counting = *run.object("Count 1").find<engine::UIText>();
        // Taken before the panel shows, as the line's alpha drops to 0 during the count.
        const engine::Color colour = fragments.color;
        auto write = [&](const std::string& b) {
            best.setText(b);
            fragments.setText("Fragments Points(2X):  40 3X");
        };
        run.object("CompletePanel").setActive(true);
        // The best starts at 0, the value a later 32 has to beat.
        write("Total Points:  0");
        run.frames(1, dt);
        for (int i = 0; i < 30; ++i) {
            if (everyFrame) write("Total Points:  32");
            run.frames(1, dt);
            EXPECT_EQ(fragments.text(), "Fragments Points(2X):  40 3X");
            EXPECT_EQ(best.text(), everyFrame ? "Total Points:  32" : "Total Points:  0");
        }
        // After 31 frames, about half a second, the count is still under way, so its number
        // differs while the words around it match.
        EXPECT_NE(counting.text(), "Fragments Points(2X):  40 3X");
        EXPECT_TRUE(counting.text().starts_with("Fragments Points(2X):  ") && counting.text().ends_with(" 3X"))
            << counting.text();
        EXPECT_EQ(counting.color, colour);
        EXPECT_EQ(fragments.color.a, 0) << "the line hides under the count";
        // When written every frame the best has already risen to 32, so only the other mode can
        // expect no announcement yet.
        if (!everyFrame) {
            EXPECT_FALSE(run.object("NewBest").activeSelf()) << "the best has not risen yet";
        }
        // These bring the total to 71 frames, past the one-second count.
        for (int i = 0; i < 40; ++i) {
            if (everyFrame) write("Total Points:  32");
            run.frames(1, dt);
        }
        // In this mode the best rises only after the count has ended, and it must still be
        // announced.
        if (!everyFrame) write("Total Points:  32");
        run.frames(1, dt);
        EXPECT_EQ(best.text(), "Total Points:  32");
        EXPECT_EQ(fragments.text(), "Fragments Points(2X):  40 3X");
        EXPECT_EQ(fragments.color, colour) << "the line shows again";
        EXPECT_EQ(counting.text(), "");
        EXPECT_TRUE(run.object("NewBest").activeSelf());
    }
}

TEST_F(Effects, TheSummarySaysNothingNewWhenTheBestStaysWhereItWas) {
    h.object("CompletePanel").setActive(true);
    // Written before the first frame with the panel open, so 40 is the starting best and never a
    // rise, even though it is above 0.
    text("Line 0").setText("Total Points:  40");
    seconds(1.5f);
    EXPECT_EQ(text("Line 0").text(), "Total Points:  40");
    EXPECT_FALSE(h.object("NewBest").activeSelf());
}

}  // namespace
